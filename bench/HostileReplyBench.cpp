// The pages with hostile replies against the same pages with their sample replies,
// each opened as a player meets it on the tests' headless fixtures (virtual time for
// the screens' timers, the real clock for the measurement): long texts (a label of
// one line or many, 10,000 short lines, the core's panels, the props pages, the
// account centre's screens with every text lengthened to 1 MB, or as far as a reply
// of a mebibyte, the most a client reads, holds them), prize strips, grids and
// rule lists of 10,000 entries, item texts of 10,000 lines, large bodies read
// by the clients from a real loader (libcurl from a loopback server), and pictures
// loaded through the image cache and the same loader.
//
// One row per page and reply, run as one process per row (scripts/bench runs each
// row apart, so that every opening is the first, cold one, and alternates a row's
// sample and hostile runs). A row's counters:
//   opening_ms  the time the main queue is busy from the reply (its bytes for the
//               rows through a loader, its values for the others) until the page's
//               first frame is painted at scale 2: the blocks it runs (a reply
//               read on another thread costs it nothing) and the page's binding,
//               layout and painting;
//   frame_ms    a frame after it: every window laid out and the screen painted at
//               scale 2, the median of kFrames;
//   heap_mb     the heap the opening added (mallinfo2, mapped blocks included);
//   peak_mb     the resident set's high-water mark over the opening, above the
//               resident set before it;
//   bound       (the rows through a loader) 1 when the page shows the reply, 0
//               when its client refused it (a body beyond the bound).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "channel/base/DecodeGzipBase64.h"
#include "core/VZJHEnterGameView.h"
#include "core/VZJHInitNoticeView.h"
#include "core/VZJHNoticeView.h"
#include "devserver/MenuSamples.h"
#include "devserver/SamplePicture.h"
#include "platform/base/Base64.h"
#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/TestDispatcher.h"
#include "platform/gfx/Painter.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/PropsContentPane.h"
#include "tests/core/support/PanelTest.h"
#include "tests/fuzz/CentreFixture.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiTest.h"
#include "bench/TurnedDevice.h"

namespace {

using base::Value;

constexpr int kFrames = 5;
constexpr double kMB = 1e6;
constexpr size_t kLongText = 1 << 20;   // "1 MB" texts
constexpr size_t kManyEntries = 10'000;  // strips, grids, rule and item lists
// Seconds a reply read through the real loader may take to reach the page.
constexpr double kReplyLimitSeconds = 120;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The heap in use (the heap's blocks and those mapped apart) and the resident set.
struct Memory {
    double heap = 0;
    double resident = 0;

    static Memory now() {
        Memory m;
        const struct mallinfo2 info = mallinfo2();
        m.heap = double(info.uordblks + info.hblkhd);
        m.resident = double(status("VmRSS:"));
        return m;
    }
    // Starts the resident set's high-water mark afresh at the resident set now.
    static void resetPeak() {
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    static double peak() { return double(status("VmHWM:")); }

private:
    // A "kB" field of /proc/self/status, in bytes.
    static long long status(const char* field) {
        std::ifstream file("/proc/self/status");
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size())) * 1024;
        }
        return 0;
    }
};

// The installed dispatcher with every block it runs timed: the seconds the main
// queue spends running blocks.
class TimedDispatcher final : public base::Dispatcher {
public:
    explicit TimedDispatcher(std::shared_ptr<base::Dispatcher> inner) : inner_(std::move(inner)) {}

    void schedule(double delaySeconds, std::function<void()> block) override {
        inner_->schedule(delaySeconds, [busy = busy_, block = std::move(block)] {
            const double start = now();
            block();
            busy->seconds = busy->seconds + (now() - start);
        });
    }
    double monotonicNow() const override { return inner_->monotonicNow(); }
    double wallNow() const override { return inner_->wallNow(); }
    void sleep(double seconds) override { inner_->sleep(seconds); }
    bool isLoopThread() const override { return inner_->isLoopThread(); }

    double busySeconds() const { return busy_->seconds; }

private:
    struct Busy {
        double seconds = 0;  // main thread only
    };
    std::shared_ptr<base::Dispatcher> inner_;
    std::shared_ptr<Busy> busy_ = std::make_shared<Busy>();
};

// A loader that counts the requests still on their way to their completion.
class CountingLoader final : public net::UrlLoader {
public:
    explicit CountingLoader(std::shared_ptr<net::UrlLoader> inner) : inner_(std::move(inner)) {}

    void dataTask(net::Request request, base::Queue& queue, std::function<void(net::Response)> completion) override {
        ++open_;
        inner_->dataTask(std::move(request), queue,
                         [open = &open_, completion = std::move(completion)](net::Response response) {
                             completion(std::move(response));
                             --*open;
                         });
    }
    net::Response fetchSync(net::Request request) override { return inner_->fetchSync(std::move(request)); }
    int open() const { return open_; }

private:
    std::shared_ptr<net::UrlLoader> inner_;
    int open_ = 0;  // main thread only
};

// Lays out every visible window and paints the screen at scale 2, as the host
// paints a frame.
void paintFrame() {
    for (const auto& window : ui::Window::windows()) {
        if (!window->isHidden()) window->layoutIfNeeded();
    }
    cairo_surface_t* surface = gfx::Painter::renderScreen(2);
    benchmark::DoNotOptimize(surface);
    cairo_surface_destroy(surface);
}

// One page's opening: the main thread's busy time, the frames after it and the
// memory it added.
class Probe {
public:
    // Installs the timing dispatcher over the fixture's test dispatcher.
    void install() {
        clock_ = std::dynamic_pointer_cast<base::TestDispatcher>(base::Dispatch::dispatcher());
        timed_ = std::make_shared<TimedDispatcher>(base::Dispatch::dispatcher());
        base::Dispatch::install(timed_);
    }
    // The memory before the opening; the high-water mark starts here.
    void begin() {
        before_ = Memory::now();
        Memory::resetPeak();
    }
    // Work that the main thread does itself (blocks it runs meanwhile are in it).
    void run(const std::function<void()>& work) {
        const double blocks = timed_->busySeconds();
        const double start = now();
        work();
        direct_ += now() - start;
        blocksInDirect_ += timed_->busySeconds() - blocks;
    }
    // Waits on the real clock, running the blocks other threads post, until done:
    // only the blocks count. False when done did not come in time.
    bool waitFor(const std::function<bool()>& done) { return clock_->runUntil(done, kReplyLimitSeconds); }
    // Ends the opening with its first frame, then paints the frames after it.
    void finish(benchmark::State& state) {
        run(paintFrame);
        const double opening = direct_ + timed_->busySeconds() - blocksInDirect_;
        const Memory opened = Memory::now();
        const double peak = Memory::peak();
        std::vector<double> frames;
        for (int i = 0; i < kFrames; ++i) {
            const double start = now();
            paintFrame();
            frames.push_back(now() - start);
        }
        std::sort(frames.begin(), frames.end());
        state.SetIterationTime(opening);
        state.counters["opening_ms"] = opening * 1e3;
        state.counters["frame_ms"] = frames[frames.size() / 2] * 1e3;
        state.counters["heap_mb"] = (opened.heap - before_.heap) / kMB;
        state.counters["peak_mb"] = (peak - before_.resident) / kMB;
    }
    void fail(benchmark::State& state, const char* why) {
        state.SkipWithError(why);
        failed_ = true;
    }
    bool failed() const { return failed_; }

private:
    std::shared_ptr<base::TestDispatcher> clock_;
    std::shared_ptr<TimedDispatcher> timed_;
    Memory before_;
    double direct_ = 0;
    double blocksInDirect_ = 0;
    bool failed_ = false;
};

// ---------------------------------------------------------------------------
// Hostile values.

// text repeated to bytes (whole characters), or text itself when it is that long.
std::string lengthened(const std::string& text, size_t bytes) {
    if (text.empty() || text.size() >= bytes) return text;
    std::string out;
    out.reserve(bytes + text.size());
    while (out.size() + text.size() <= bytes) out += text;
    return out;
}

// A word of count letters without a space.
std::string word(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += char('a' + i % 26);
    return out;
}

bool isAddress(const std::string& text) { return text.find("://") != std::string::npos || text.rfind('/', 0) == 0; }

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

// Calls visit with every text of value a player reads (not an address, a number, a
// date or a key field).
void forEachShownText(Value& value, const std::function<void(Value& text)>& visit, const std::string& key = "") {
    static const std::vector<std::string> kept = {"code", "status", "id", "token", "url", "avatar", "time",
                                                  "addtime", "createtime", "a"};
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (isAddress(text) || isNumber(text) || std::find(kept.begin(), kept.end(), key) != kept.end()) return;
        if (text.size() >= 10 && text[4] == '-' && isNumber(text.substr(0, 4))) return;  // a date
        visit(value);
    } else if (value.is_object()) {
        for (auto& [name, member] : value.items()) forEachShownText(member, visit, name);
    } else if (value.is_array()) {
        for (auto& member : value) forEachShownText(member, visit, key);
    }
}

// Every text a player reads lengthened to bytes.
void lengthenTexts(Value& value, size_t bytes) {
    forEachShownText(value, [bytes](Value& text) { text = lengthened(text.get<std::string>(), bytes); });
}

// Every text a player reads lengthened alike, as far as a reply of a mebibyte holds
// them (the most a client reads of a reply).
void lengthenTextsWithinAReply(Value& value) {
    constexpr size_t kReplyBytes = (size_t(1) << 20) - 4096;
    size_t texts = 0;
    forEachShownText(value, [&texts](Value&) { ++texts; });
    const size_t room = kReplyBytes - std::min(kReplyBytes, base::Json::writeCompact(value).size());
    if (texts > 0) lengthenTexts(value, room / texts);
}

// The first array of objects in value (depth first), with its entries repeated in
// turn to count; false when there is none.
bool repeatRows(Value& value, size_t count) {
    if (value.is_array() && !value.empty() && value.front().is_object()) {
        const Value rows = value;
        while (value.size() < count) value.push_back(rows[value.size() % rows.size()]);
        return true;
    }
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            if (repeatRows(member, count)) return true;
        }
    } else if (value.is_array()) {
        for (auto& member : value) {
            if (repeatRows(member, count)) return true;
        }
    }
    return false;
}

// list with its entries repeated in turn to count.
Value repeated(const Value& list, size_t count) {
    Value out = Value::array();
    for (size_t i = 0; out.size() < count; ++i) out.push_back(list[i % list.size()]);
    return out;
}

// ---------------------------------------------------------------------------
// Labels on a plain window.

class LabelScreen : public testsupport::UiTest {
public:
    LabelScreen() { SetUp(); }
    ~LabelScreen() override { TearDown(); }
    void TestBody() override {}

    std::shared_ptr<ui::Window> window = nullptr;
};

struct LabelRow {
    ui::Rect frame;
    int lines;
    std::string sample;
    std::string hostile;
};

void openLabel(benchmark::State& state, bool hostile, const LabelRow& row) {
    LabelScreen screen;
    screen.window = std::make_shared<ui::Window>();
    screen.window->setFrame(ui::Screen::bounds());
    screen.window->makeKeyAndVisible();
    auto label = std::make_shared<ui::Label>(row.frame);
    label->setNumberOfLines(row.lines);
    label->setFont(ui::Font::systemFont(14));
    screen.window->addSubview(label);
    paintFrame();
    Probe probe;
    probe.install();
    probe.begin();
    probe.run([&] { label->setText(hostile ? row.hostile : row.sample); });
    probe.finish(state);
}

const char kParagraph[] =
    "亲爱的玩家：为了给您带来更好的游戏体验，我们将于本周四凌晨2:00至6:00进行停服维护。维护期间将无法登录游戏，"
    "请您提前做好安排。维护完成后，所有玩家将获得补偿礼包一份（钻石×200、体力×50），请于七日内在邮件中领取。\n";

std::string shortLines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += (i ? "\n" : "") + std::string("第") + std::to_string(i % 10000) + "行短文";
    return text;
}

void BM_LabelOneLine(benchmark::State& state) {
    for (auto _ : state) {
        openLabel(state, state.range(0) != 0,
                  {{20, 20, 300, 24}, 1, "维护公告：本周四凌晨停服维护", lengthened("维护公告：本周四凌晨停服维护", kLongText)});
    }
}

void BM_LabelWrapping(benchmark::State& state) {
    for (auto _ : state) {
        openLabel(state, state.range(0) != 0, {{20, 20, 300, 300}, 0, kParagraph, lengthened(kParagraph, kLongText)});
    }
}

void BM_LabelShortLines(benchmark::State& state) {
    for (auto _ : state) {
        openLabel(state, state.range(0) != 0, {{20, 20, 300, 300}, 0, shortLines(10), shortLines(kManyEntries)});
    }
}

// ---------------------------------------------------------------------------
// The core's panels.

class Panels : public testsupport::PanelTest {
public:
    Panels() { SetUp(); }
    ~Panels() override { TearDown(); }
    void TestBody() override {}

    using PanelTest::drain;
    using PanelTest::loader;
    using PanelTest::turnPortrait;
    using PanelTest::writeSettings;
};

// A panel of the core bound with its data and shown, as the core shows it.
template <class Panel>
void openPanel(benchmark::State& state, const Value& data) {
    Panels panels;
    Probe probe;
    probe.install();
    probe.begin();
    std::shared_ptr<Panel> panel;
    probe.run([&] {
        panel = std::make_shared<Panel>();
        panel->binData(data);
        panel->show();
        panels.drain();
    });
    probe.finish(state);
}

// The start-up notice's reply.
Value startUpNotice(const std::string& content, const std::string& title = "维护公告") {
    return {{"code", 200},
            {"msg", "ok"},
            {"data",
             {{"extend_status", "0"},
              {"notice_data", {{"notice_title", title}, {"notice_type", "1"}, {"notice_content", content}}}}}};
}

void openStartUpNotice(benchmark::State& state, bool hostile, bool longTitle) {
    const std::string content = hostile && !longTitle ? lengthened(kParagraph, kLongText) : kParagraph;
    const std::string title = hostile && longTitle ? lengthened("维护公告", kLongText) : "维护公告";
    openPanel<VZJHInitNoticeView>(state, startUpNotice(content, title));
}

void BM_StartUpNoticeText(benchmark::State& state) {
    for (auto _ : state) openStartUpNotice(state, state.range(0) != 0, false);
}

void BM_StartUpNoticeTitle(benchmark::State& state) {
    for (auto _ : state) openStartUpNotice(state, state.range(0) != 0, true);
}

void BM_BadgeNotice(benchmark::State& state) {
    for (auto _ : state) {
        const bool hostile = state.range(0) != 0;
        openPanel<VZJHNoticeView>(
            state, {{"title", "游戏公告"}, {"content", hostile ? lengthened(kParagraph, kLongText) : kParagraph}});
    }
}

Value subAccounts(size_t count, size_t nameBytes) {
    Value list = Value::array();
    for (size_t i = 0; i < count; ++i) {
        list.push_back({{"role_name", lengthened("青云剑客" + std::to_string(i % 10), nameBytes)},
                        {"service_name", "华东一区"},
                        {"super_user_id", std::to_string(9100 + i)},
                        {"token", "token-" + std::to_string(i) + "-aaaaaaaa"}});
    }
    return {{"code", 200}, {"msg", "ok"}, {"data", list}};
}

net::Response jsonResponse(const Value& reply) {
    net::Response response;
    response.status = 200;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = base::Json::writeCompact(reply);
    return response;
}

void BM_SubAccountName(benchmark::State& state) {
    for (auto _ : state) {
        Panels panels;
        const bool hostile = state.range(0) != 0;
        Value reply = subAccounts(3, 0);
        if (hostile) reply["data"][0]["role_name"] = lengthened("青云剑客", kLongText);
        const net::Response response = jsonResponse(reply);
        auto chooser = std::make_shared<VZJHEnterGameView>();
        chooser->showWithPlamId("256");
        panels.drain();
        Probe probe;
        probe.install();
        probe.begin();
        probe.run([&] {
            panels.loader().respond(response);
            panels.drain();
        });
        probe.finish(state);
    }
}

// ---------------------------------------------------------------------------
// Drags of long texts, shown before the row's measurement starts: a row's opening
// is the first drag (the text 100 points up, in the steps a finger takes) and the
// frame after it.

constexpr size_t kNoticeBytes = 900'000;  // a notice that fits in a reply with room to spare

// A text of letters, each under two combining marks, in words.
std::string markedLetters(size_t bytes) { return lengthened("e\u0301\u0323a\u0301\u0323o\u0301\u0323 ", bytes); }

// Drags the text view's middle 100 points up through the window's touch routing.
void dragUp(const ui::TextView& view) {
    const ui::Point middle = view.convertPointToView(view.bounds().center(), nullptr);
    testsupport::pan(middle, {middle.x, middle.y - 100});
}

// The panel bound with data and shown, its text view then dragged.
template <class Panel>
void dragPanelText(benchmark::State& state, const Value& data) {
    Panels panels;
    auto panel = std::make_shared<Panel>();
    panel->binData(data);
    panel->show();
    panels.drain();
    paintFrame();
    Probe probe;
    probe.install();
    probe.begin();
    probe.run([&] {
        dragUp(*panel->textView());
        panels.drain();
    });
    probe.finish(state);
}

void BM_DragStartUpNotice(benchmark::State& state) {
    for (auto _ : state) {
        dragPanelText<VZJHInitNoticeView>(
            state, startUpNotice(state.range(0) != 0 ? lengthened(kParagraph, kNoticeBytes) : kParagraph));
    }
}

void BM_DragStartUpNoticeCombiningMarks(benchmark::State& state) {
    for (auto _ : state) {
        dragPanelText<VZJHInitNoticeView>(
            state, startUpNotice(state.range(0) != 0 ? markedLetters(kNoticeBytes) : kParagraph));
    }
}

void BM_DragBadgeNotice(benchmark::State& state) {
    for (auto _ : state) {
        const bool hostile = state.range(0) != 0;
        dragPanelText<VZJHNoticeView>(
            state, {{"title", "游戏公告"}, {"content", hostile ? lengthened(kParagraph, kNoticeBytes) : kParagraph}});
    }
}

// A text view of the notices' size on a plain window, given the text, shown and
// then dragged.
void dragTextView(benchmark::State& state, const std::string& text) {
    LabelScreen screen;
    screen.window = std::make_shared<ui::Window>();
    screen.window->setFrame(ui::Screen::bounds());
    screen.window->makeKeyAndVisible();
    auto view = std::make_shared<ui::TextView>(ui::Rect{20, 20, 320, 255});
    view->setEditable(false);
    view->setFont(ui::Font::systemFont(16));
    view->setText(text);
    screen.window->addSubview(view);
    paintFrame();
    Probe probe;
    probe.install();
    probe.begin();
    probe.run([&] { dragUp(*view); });
    probe.finish(state);
}

void BM_DragTextViewLines(benchmark::State& state) {
    for (auto _ : state) dragTextView(state, state.range(0) != 0 ? shortLines(100'000) : kParagraph);
}

void BM_DragTextViewWord(benchmark::State& state) {
    for (auto _ : state) dragTextView(state, state.range(0) != 0 ? word(kNoticeBytes) : kParagraph);
}

// ---------------------------------------------------------------------------
// The props pages, on a content pane of the key window.

class PropsPages : public testsupport::PropsWidgetTest {
public:
    PropsPages() { SetUp(); }
    ~PropsPages() override {
        if (pane_) pane_->tableView()->removeFromSuperview();
        pane_.reset();
        TearDown();
    }
    void TestBody() override {}

    using PropsWidgetTest::drain;
    using PropsWidgetTest::loader;
    using PropsWidgetTest::writeSettings;

    // The screen turned to the orientation, with an empty pane of the kind on it.
    void makePane(PropsPageRegistry::Kind kind, bool landscape) {
        kind_ = kind;
        turnTheDevice(landscape);
        window_->setFrame(ui::Screen::bounds());
        pane_ = std::make_shared<PropsContentPane>(kind, landscape);
        const double height = landscape ? ui::DesignScale::L(pane_->designRowHeight())
                                        : ui::DesignScale::P(pane_->designRowHeight());
        pane_->tableView()->setFrame({0, 0, window_->bounds().width(), height});
        window_->addSubview(pane_->tableView());
        pane_->setUserInfo(role());
        paintFrame();
    }
    // Binds the page models of a menu, as a menu load binds them.
    void bind(const std::string& menuId, const PropsContentPane::MenuModels& models) {
        if (kind_ == PropsPageRegistry::Kind::Gifts) {
            pane_->bindViewWithEvent(menuId, models, 0);
        } else {
            pane_->bindViewWithEvent(menuId, models);
        }
        drain();
    }

private:
    PropsPageRegistry::Kind kind_ = PropsPageRegistry::Kind::Gifts;
    std::shared_ptr<PropsContentPane> pane_;
};

// The page of a menu bound with data (its models made from the reply's values, as
// the view model makes them): the opening is the models, the binding and the
// first frame.
void openPropsPage(benchmark::State& state, const std::string& menuId, bool landscape, const Value& data) {
    PropsPages pages;
    const bool mall = menuId == "11" || menuId == "12" || menuId == "13" || menuId == "14" || menuId == "15";
    pages.makePane(mall ? PropsPageRegistry::Kind::Mall : PropsPageRegistry::Kind::Gifts, landscape);
    // The sponsor page asks for the entries it shows: every one of them.
    pages.loader().setResponder([](const net::Request& request) -> std::optional<net::Response> {
        if (request.url.find("/findPrivilege4") == std::string::npos) return std::nullopt;
        return jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", "141,142,143,144,145"}});
    });
    Probe probe;
    probe.install();
    probe.begin();
    probe.run([&] {
        auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
        viewModel->setEventDataModelWithID(menuId, data);
        pages.bind(menuId, viewModel->mDict());
    });
    probe.finish(state);
}

using DataChange = std::function<void(Value& data)>;

void propsRow(benchmark::State& state, const char* menuId, bool landscape, const DataChange& change) {
    for (auto _ : state) {
        Value data = MenuSamples::data(menuId);
        if (state.range(0) != 0) change(data);
        openPropsPage(state, menuId, landscape, data);
    }
}

Value& firstEntry(Value& data) { return data["menu_info"]["list"][0]; }

void BM_PrivilegePortraitLongText(benchmark::State& state) {
    propsRow(state, "3", false, [](Value& d) { firstEntry(d)["title"] = lengthened("VIP1", kLongText); });
}

void BM_TotalChargePortraitLongText(benchmark::State& state) {
    propsRow(state, "6", false, [](Value& d) { firstEntry(d)["title"] = lengthened("累充活动1", kLongText); });
}

// Every prize name a word of 10,000 letters.
void longNames(Value& data) {
    for (auto& pack : data["menu_info"]["list"]) {
        for (const char* list : {"fixed_gift", "optional_gift"}) {
            for (auto& prize : pack[list]) prize["name"] = word(kManyEntries);
        }
    }
}

void BM_TimeLimitedLongNamesLandscape(benchmark::State& state) { propsRow(state, "2", true, longNames); }
void BM_TimeLimitedLongNamesPortrait(benchmark::State& state) { propsRow(state, "2", false, longNames); }

void BM_TimeLimitedFixedGifts(benchmark::State& state) {
    propsRow(state, "2", true, [](Value& d) {
        firstEntry(d)["fixed_gift"] = repeated(firstEntry(d)["fixed_gift"], kManyEntries);
    });
}

void BM_TotalChargeTierPrizes(benchmark::State& state) {
    propsRow(state, "6", true, [](Value& d) {
        Value& tier = firstEntry(d)["list"][0];
        tier["items"] = repeated(tier["items"], kManyEntries);
    });
}

void BM_LimitBuyPrizes(benchmark::State& state) {
    propsRow(state, "7", true, [](Value& d) { firstEntry(d)["items"] = repeated(firstEntry(d)["items"], kManyEntries); });
}

void BM_LargeBillPrizes(benchmark::State& state) {
    propsRow(state, "18", true, [](Value& d) { firstEntry(d)["items"] = repeated(firstEntry(d)["items"], kManyEntries); });
}

void BM_HolidayPrizes(benchmark::State& state) {
    propsRow(state, "10", true, [](Value& d) {
        Value& tier = d["menu_info"]["list"]["prop_list"][0];
        tier["items"] = repeated(tier["items"], kManyEntries);
    });
}

void manyEntryItems(Value& data) {
    Value& entry = firstEntry(data);
    entry["free_items"] = repeated(entry["free_items"], kManyEntries);
    entry["items"] = repeated(entry["items"], kManyEntries);
}

void BM_ResourceCabinetPortraitGrid(benchmark::State& state) { propsRow(state, "11", false, manyEntryItems); }
void BM_ResourceCabinetLandscapeItemLines(benchmark::State& state) { propsRow(state, "11", true, manyEntryItems); }

void BM_SponsorItemLinesLandscape(benchmark::State& state) { propsRow(state, "14", true, manyEntryItems); }
void BM_SponsorItemLinesPortrait(benchmark::State& state) { propsRow(state, "14", false, manyEntryItems); }

void BM_BugTurnTableRules(benchmark::State& state) {
    propsRow(state, "15", true, [](Value& d) {
        Value& rules = d["menu_info"]["list"]["rules"];
        rules = repeated(rules, kManyEntries);
    });
}

// ---------------------------------------------------------------------------
// Large bodies through the clients and the real loader.

// A loopback server answering every request with the body of reply (a function of
// the path), installed with the real loader in the fixture's place.
class ServedReplies {
public:
    using Reply = std::function<net::Response(const std::string& path)>;

    explicit ServedReplies(Reply reply) : reply_(std::move(reply)) {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            const net::Response answer = reply_(request.path);
            response.status = answer.status;
            // Sent as it is: compressing a body of many megabytes on the server's
            // thread would take longer than the clients wait (3 s).
            response.set_header("Content-Encoding", "identity");
            response.set_content(answer.body, answer.header("Content-Type").value_or("application/json"));
        };
        server_.get(".*", handler);
        server_.post(".*", handler);
        server_.start();
        loader_ = std::make_shared<CountingLoader>(std::make_shared<net::CurlLoader>());
        previous_ = net::UrlLoader::setShared(loader_);
    }
    ~ServedReplies() { net::UrlLoader::setShared(previous_); }

    std::string baseUrl() const { return server_.baseUrl(); }
    // No request is on its way to its completion.
    bool settled() const { return loader_->open() == 0; }

private:
    Reply reply_;
    testsupport::LoopbackServer server_;
    std::shared_ptr<CountingLoader> loader_;
    std::shared_ptr<net::UrlLoader> previous_;
};

// The menu's page opened from the bytes of its menu reply as a menu load opens it:
// asked for through the view model (the props client and the real loader), its
// models bound as they come.
void openServedMenu(benchmark::State& state, const std::string& menuId, bool landscape, const Value& data) {
    PropsPages pages;
    pages.makePane(PropsPageRegistry::Kind::Gifts, landscape);
    const net::Response reply = jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", data}});
    ServedReplies served([&reply](const std::string&) { return reply; });
    pages.writeSettings({{"gameServiceBaseURL", served.baseUrl()}});
    auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
    Probe probe;
    probe.install();
    probe.begin();
    bool answered = false;
    bool bound = false;
    probe.run([&] {
        viewModel->loadMenuDataWithDic(
            Value{{"menu_id", menuId}, {"game_id", "1001"}},
            [&](const std::optional<PropsContentPane::MenuModels>& models) {
                answered = true;
                bound = models.has_value();
                if (models) pages.bind(menuId, *models);
            },
            [&](const std::optional<std::string>&) { answered = true; }, [&](const Value&) { answered = true; });
    });
    if (!probe.waitFor([&] { return answered && served.settled(); })) {
        probe.fail(state, "the menu reply did not come");
        return;
    }
    state.counters["bound"] = bound ? 1 : 0;
    probe.finish(state);
}

void BM_TotalChargeActivities(benchmark::State& state) {
    for (auto _ : state) {
        Value data = MenuSamples::data("6");
        if (state.range(0) != 0) data["menu_info"]["list"] = repeated(data["menu_info"]["list"], kManyEntries);
        openServedMenu(state, "6", true, data);
    }
}

void BM_OnlineTimeRows(benchmark::State& state) {
    for (auto _ : state) {
        Value data = MenuSamples::data("8");
        if (state.range(0) != 0) data["menu_info"]["list"] = repeated(data["menu_info"]["list"], kManyEntries);
        openServedMenu(state, "8", true, data);
    }
}

void BM_SubAccountChooser(benchmark::State& state) {
    for (auto _ : state) {
        Panels panels;
        const net::Response reply = jsonResponse(subAccounts(state.range(0) != 0 ? 100'000 : 3, 0));
        ServedReplies served([&reply](const std::string&) { return reply; });
        panels.writeSettings({{"gameServiceBaseURL", served.baseUrl()}});
        auto chooser = std::make_shared<VZJHEnterGameView>();
        Probe probe;
        probe.install();
        probe.begin();
        probe.run([&] { chooser->showWithPlamId("256"); });
        if (!probe.waitFor([&] { return served.settled(); })) {
            probe.fail(state, "the sub-accounts did not come");
            continue;
        }
        probe.run([&] { panels.drain(); });
        state.counters["bound"] = chooser->tableView()->numberOfRowsInSection(0) > 0 ? 1 : 0;
        probe.finish(state);
    }
}

// ---------------------------------------------------------------------------
// The account centre's screens, each answered with a reply of the fuzz corpus
// (the devserver's samples): every request of a screen gets the same reply, in the
// channel server's coding where its path takes one.

class Centre : public fuzz::CentreFixture {
public:
    Centre() { SetUp(); }
    ~Centre() override {
        close();
        TearDown();
    }
    void TestBody() override {}

    using CentreFixture::drain;
    using CentreFixture::keyTable;
    using CentreFixture::loader;
    using ChannelTest::writeSettings;
};

// Whether the request's path takes the channel server's coding.
bool scrambledPath(const std::string& path) {
    for (const ChannelPaths::Entry& entry : ChannelPaths::all()) {
        const std::string tail = entry.path;
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), std::string::npos, tail) == 0) {
            return entry.transport == ChannelPaths::Transport::Scrambled;
        }
    }
    return false;
}

// The screen's selector and reply of a corpus file ("ledger", "messages", ...).
std::pair<uint8_t, std::string> corpusReply(const char* name) {
    std::ifstream file(std::string(GAMEHOST_SOURCE_DIR "/tests/fuzz/corpus/CentreReplyFuzz/") + name,
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string all = bytes.str();
    if (all.empty()) return {0, ""};
    return {uint8_t(all[0]), all.substr(1)};
}

// What a reply of the channel server carries: its "c" (the envelope's data), or all
// of it when it is no envelope (the plain transport's lists).
Value& carried(Value& reply) { return reply.is_object() && reply.contains("c") ? reply["c"] : reply; }

net::Response centreResponse(const std::string& path, const std::string& json) {
    net::Response response;
    response.status = 200;
    if (scrambledPath(path)) {
        response.body = DecodeGzipBase64::scramble(base::Base64::encode(json), Centre::keyTable());
        response.headers = {{"Content-Type", "text/html"}};
    } else {
        response.body = json;
        response.headers = {{"Content-Type", "application/json"}};
    }
    return response;
}

// The screen with every text of its replies lengthened (hostile), or with its
// sample replies, answered at once through the fake loader: each text to kLongText,
// or (withinAReply) as far as a reply a client reads holds them.
void openCentreWithLongTexts(benchmark::State& state, const char* name, bool withinAReply) {
    for (auto _ : state) {
        const auto [selector, sample] = corpusReply(name);
        std::optional<Value> reply = base::Json::parse(sample);
        if (!reply) {
            state.SkipWithError("no corpus reply");
            return;
        }
        if (state.range(0) != 0 && withinAReply) lengthenTextsWithinAReply(carried(*reply));
        if (state.range(0) != 0 && !withinAReply) lengthenTexts(carried(*reply), kLongText);
        const std::string json = base::Json::writeCompact(*reply);
        Centre centre;
        centre.loader().setResponder([&json](const net::Request& request) -> std::optional<net::Response> {
            return centreResponse(request.url.substr(0, request.url.find('?')), json);
        });
        Probe probe;
        probe.install();
        probe.begin();
        probe.run([&] { centre.open(selector); });
        probe.finish(state);
    }
}

void BM_CentreLongTexts(benchmark::State& state, const char* name) { openCentreWithLongTexts(state, name, false); }

void BM_CentreLongTextsInAReply(benchmark::State& state, const char* name) {
    openCentreWithLongTexts(state, name, true);
}

// The screen whose list reply holds 100,000 rows (hostile) or its sample rows,
// read through the channel's transports and the real loader.
void BM_CentreManyRows(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        const auto [selector, sample] = corpusReply(name);
        std::optional<Value> reply = base::Json::parse(sample);
        if (!reply) {
            state.SkipWithError("no corpus reply");
            return;
        }
        if (state.range(0) != 0) repeatRows(carried(*reply), 100'000);
        const std::string json = base::Json::writeCompact(*reply);
        Centre centre;
        ServedReplies served([&json](const std::string& path) { return centreResponse(path, json); });
        centre.writeSettings(served.baseUrl() + "/");
        Probe probe;
        probe.install();
        probe.begin();
        probe.run([&] { centre.open(selector); });
        if (!probe.waitFor([&] { return served.settled(); })) {
            probe.fail(state, "the screen's replies did not come");
            continue;
        }
        probe.run([&] { centre.drain(); });
        probe.finish(state);
    }
}

// The account centre's screens, each by the corpus reply that opens it: with long
// texts all of them, with many rows those of the lists.
const bool kCentreRows = [] {
    const std::pair<const char*, const char*> screens[] = {
        {"Profile", "profile"},   {"WelfarePage", "welfare-page"}, {"Activities", "activities"},
        {"GiftPacks", "gift-packs"}, {"Servers", "servers"},       {"Strategy", "strategy"},
        {"Articles", "articles"}, {"Reviews", "reviews"},           {"Ledger", "ledger"},
        {"Vouchers", "vouchers"}, {"MyVouchers", "my-vouchers"},    {"Reserved", "reserved"},
        {"Games", "games"},       {"SubAccounts", "sub-accounts"},  {"Messages", "messages"},
        {"Coins", "coins"}};
    const std::vector<std::string> lists = {"ledger", "messages", "sub-accounts", "reviews", "gift-packs"};
    using Row = void (*)(benchmark::State&, const char*);
    const std::pair<const char*, Row> kinds[] = {{"BM_CentreLongTexts", BM_CentreLongTexts},
                                                 {"BM_CentreLongTextsInAReply", BM_CentreLongTextsInAReply},
                                                 {"BM_CentreManyRows", BM_CentreManyRows}};
    for (const auto& [kind, row] : kinds) {
        for (const auto& [name, file] : screens) {
            const bool list = std::find(lists.begin(), lists.end(), file) != lists.end();
            if (row == BM_CentreManyRows && !list) continue;
            benchmark::RegisterBenchmark((std::string(kind) + "/" + name).c_str(), row, file)
                ->ArgName("hostile")
                ->Arg(0)
                ->Arg(1)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// ---------------------------------------------------------------------------
// Pictures, as every prize, shop and item picture is shown: an image view given
// the picture's address, loaded through the image cache (the real loader from a
// loopback server, the disk cache in the test's data folder).

class PictureScreen : public testsupport::UiTest {
public:
    PictureScreen() { SetUp(); }
    ~PictureScreen() override { TearDown(); }
    void TestBody() override {}
};

// The sample: a prize item's picture as the game-service server hands it.
std::string samplePicture() { return SamplePicture::png(SamplePicture::Kind::Item, 3001); }

// The picture's opening: from the address given to the view until the first frame
// that shows it. fromDisk: the picture was shown once before and is then only in
// the image cache's disk folder (as at the next launch), and the opening is the
// second one's.
void openPicture(benchmark::State& state, const std::string& bytes, bool fromDisk = false) {
    PictureScreen screen;
    auto window = std::make_shared<ui::Window>();
    window->setFrame(ui::Screen::bounds());
    window->makeKeyAndVisible();
    auto view = std::make_shared<ui::ImageView>(ui::Rect{20, 20, 64, 64});
    window->addSubview(view);
    paintFrame();
    net::Response reply;
    reply.status = 200;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = bytes;
    ServedReplies served([&reply](const std::string&) { return reply; });
    const std::string url = served.baseUrl() + "/static/props/3001.png";
    if (fromDisk) {
        view->setImageURL(url);
        const auto clock = std::dynamic_pointer_cast<base::TestDispatcher>(base::Dispatch::dispatcher());
        if (!clock->runUntil([&] { return view->image() != nullptr; }, kReplyLimitSeconds)) {
            state.SkipWithError("the picture did not come");
            return;
        }
        view->setImageURL("");
        ui::ImageCache::shared().clearMemory();
        paintFrame();
    }
    Probe probe;
    probe.install();
    probe.begin();
    probe.run([&] { view->setImageURL(url); });
    const bool came = fromDisk ? probe.waitFor([&] { return view->image() != nullptr; })
                               : probe.waitFor([&] { return served.settled(); });
    if (!came) {
        probe.fail(state, "the picture did not come");
        return;
    }
    state.counters["bound"] = view->image() ? 1 : 0;
    probe.finish(state);
}

// A picture of 4096 x 2048 pixels, the most a picture may have, of noise (so that
// its PNG is as large as such a picture gets).
std::string pictureAtThePixelBudget() {
    constexpr int kWidth = 4096, kHeight = 2048;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (seed >> 8);
        }
    }
    cairo_surface_mark_dirty(surface);
    const std::string png = ui::Image::fromSurface(surface, 1)->pngData();
    cairo_surface_destroy(surface);
    return png;
}

void BM_PictureAtThePixelBudget(benchmark::State& state) {
    for (auto _ : state) openPicture(state, state.range(0) != 0 ? pictureAtThePixelBudget() : samplePicture());
}

// The same, shown again from the image cache's disk folder.
void BM_PictureAtThePixelBudgetFromDisk(benchmark::State& state) {
    for (auto _ : state) openPicture(state, state.range(0) != 0 ? pictureAtThePixelBudget() : samplePicture(), true);
}

// The sample picture padded after its end to 60 MB, under the 64 MiB bound of a
// body: little to decode, much to write to the disk cache.
void BM_PicturePaddedToSixtyMegabytes(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = samplePicture();
        if (state.range(0) != 0) bytes.resize(size_t(60'000'000), '\0');
        openPicture(state, bytes);
    }
}

}  // namespace

#define HOSTILE_ROW(name) BENCHMARK(name)->ArgName("hostile")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)

// Long texts.
HOSTILE_ROW(BM_LabelOneLine);
HOSTILE_ROW(BM_LabelWrapping);
HOSTILE_ROW(BM_LabelShortLines);
HOSTILE_ROW(BM_StartUpNoticeText);
HOSTILE_ROW(BM_StartUpNoticeTitle);
HOSTILE_ROW(BM_BadgeNotice);
HOSTILE_ROW(BM_SubAccountName);
HOSTILE_ROW(BM_PrivilegePortraitLongText);
HOSTILE_ROW(BM_TotalChargePortraitLongText);
HOSTILE_ROW(BM_TimeLimitedLongNamesLandscape);
HOSTILE_ROW(BM_TimeLimitedLongNamesPortrait);
// Drags of long texts.
HOSTILE_ROW(BM_DragStartUpNotice);
HOSTILE_ROW(BM_DragStartUpNoticeCombiningMarks);
HOSTILE_ROW(BM_DragBadgeNotice);
HOSTILE_ROW(BM_DragTextViewLines);
HOSTILE_ROW(BM_DragTextViewWord);
// Strips, grids and rule lists of 10,000 entries.
HOSTILE_ROW(BM_TimeLimitedFixedGifts);
HOSTILE_ROW(BM_TotalChargeTierPrizes);
HOSTILE_ROW(BM_LimitBuyPrizes);
HOSTILE_ROW(BM_LargeBillPrizes);
HOSTILE_ROW(BM_HolidayPrizes);
HOSTILE_ROW(BM_ResourceCabinetPortraitGrid);
HOSTILE_ROW(BM_BugTurnTableRules);
// Item texts of 10,000 lines.
HOSTILE_ROW(BM_SponsorItemLinesLandscape);
HOSTILE_ROW(BM_SponsorItemLinesPortrait);
HOSTILE_ROW(BM_ResourceCabinetLandscapeItemLines);
// Large bodies.
HOSTILE_ROW(BM_TotalChargeActivities);
HOSTILE_ROW(BM_OnlineTimeRows);
HOSTILE_ROW(BM_SubAccountChooser);

// Pictures through the image cache and the real loader.
HOSTILE_ROW(BM_PictureAtThePixelBudget);
HOSTILE_ROW(BM_PicturePaddedToSixtyMegabytes);
HOSTILE_ROW(BM_PictureAtThePixelBudgetFromDisk);
