/*
 * Requests files from a PageServer over loopback and checks which paths it answers and with what
 * type. The fixture builds a temporary tree whose page folder is served, with one file placed
 * beside that folder and a link to it inside, so that paths leading outwards have a real target.
 * One test runs a table of paths against that tree, and the other starts a second server without a
 * folder argument to look at the demo page.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "devserver/PageServer.h"

namespace fs = std::filesystem;

class PageServerIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("page-server-" + std::to_string(getpid()));
        fs::create_directories(folder_ / "page" / "sub");
        std::ofstream(folder_ / "page" / "index.html") << "<p>index</p>";
        std::ofstream(folder_ / "page" / "game.js") << "var x = 1;";
        std::ofstream(folder_ / "page" / ".hidden") << "hidden";
        std::ofstream(folder_ / "page" / "sub" / "inner.html") << "inner";
        std::ofstream(folder_ / "secret.txt") << "secret";
        fs::create_symlink(folder_ / "secret.txt", folder_ / "page" / "link.txt");
        server_ = std::make_unique<PageServer>(folder_ / "page");
        ASSERT_TRUE(server_->start());
    }
    void TearDown() override {
        // The server goes before the files it serves are deleted.
        server_.reset();
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::unique_ptr<PageServer> server_;
};

TEST_F(PageServerIntegrationTest, ServesOnlyPlainFilesOfItsFolder) {
    struct Case {
        const char* path;
        int status;
        const char* body;
        const char* type;
    };
    // The encoded rows cover paths that change when decoded: %2e%2e becomes "..", %2f becomes a
    // slash, and %00 becomes a zero byte that would end "/index.html" early if the path were
    // handled as a C string. Files in a subfolder are refused as well, although they lie within
    // the tree.
    const Case cases[] = {
        {"/", 200, "<p>index</p>", "text/html; charset=utf-8"},
        {"/index.html", 200, "<p>index</p>", "text/html; charset=utf-8"},
        {"/game.js", 200, "var x = 1;", "text/javascript; charset=utf-8"},
        {"/../secret.txt", 404, nullptr, nullptr},
        {"/%2e%2e/secret.txt", 404, nullptr, nullptr},
        {"/..%2fsecret.txt", 404, nullptr, nullptr},
        {"/link.txt", 404, nullptr, nullptr},  // a link out of the folder
        {"/.hidden", 404, nullptr, nullptr},
        {"/sub/inner.html", 404, nullptr, nullptr},
        {"/sub", 404, nullptr, nullptr},
        {"/missing.html", 404, nullptr, nullptr},
        {"/index.html%00.png", 404, nullptr, nullptr},
    };
    httplib::Client client("127.0.0.1", server_->port());
    for (const auto& c : cases) {
        auto response = client.Get(c.path);
        ASSERT_TRUE(response) << c.path;
        EXPECT_EQ(response->status, c.status) << c.path;
        // A null body marks a refusal, for which only the status is compared.
        if (c.body) {
            EXPECT_EQ(response->body, c.body) << c.path;
            EXPECT_EQ(response->get_header_value("Content-Type"), c.type) << c.path;
        }
    }
    // Refused requests are recorded too, so the 12 cases leave 12 entries.
    EXPECT_EQ(server_->requests().size(), std::size(cases));
}

TEST_F(PageServerIntegrationTest, TheDefaultFolderHoldsTheDemoPage) {
    PageServer demo;
    ASSERT_TRUE(demo.start());
    httplib::Client client("127.0.0.1", demo.port());
    auto response = client.Get("/index.html");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    // The page's script is not run here; the test only looks for the names in its text.
    for (const char* needle : {"function CallbackFromIOS", "window.__callbacks", "messageHandlers.eventComplete",
                               "openResourseStore", "onOpenSuperDiscount", "uploadGameRoleInfo"}) {
        EXPECT_NE(response->body.find(needle), std::string::npos) << needle;
    }
}
