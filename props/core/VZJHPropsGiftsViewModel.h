#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"
#include "props/core/List.h"
#include "props/core/PropsPageHeader.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/RPList.h"
#include "props/core/VZJHQuestionAireModel.h"
#include "props/core/VZJHShopGiftModel.h"
#include "props/core/VZJHVoucherListModel.h"
#include "sdkkit/VZJSuperRoleModel.h"
#include "props/core/VZRedlistItem.h"

// The request object through which the props screens, menus and page cells talk to
// the game-service server. Each owner makes its own (held by std::shared_ptr, so
// that a menu reply arriving after the owner let it go stores nothing); instances
// share nothing but keep mDict, the page model of every menu loaded so far.
//
// Every operation is called on the main queue, takes the role of the last accepted
// role report and returns at once; the answer comes through the blocks, and an
// empty block is not called. GET replies (menus, red dots, privileges) are handled
// on the main queue, POST replies on the URL loader's queue. Refusals the table of
// each operation does not mention call no block. The requests a player's tap sends
// (sign-in, luxury gift, daily gift, claims, questionnaire answers) call failure
// for every answer but an accepted one, with what the player is told
// (PropsSignedRequest::refusalText for a reply, the client's error text when none
// came). So do the loads a page makes for itself when it is bound (the sponsor
// privileges, the questionnaire, the day-welfare coins and lists), whose failure
// block must be given (LoadFailure): a page whose own load failed says so. No block
// runs for an answer that comes after a logout (VZJHNetworkManager).
class VZJHPropsGiftsViewModel : public std::enable_shared_from_this<VZJHPropsGiftsViewModel> {
public:
    // Menu id text, exactly as the caller passed it, to the page model of its kind
    // (see PropsPageModelTable); a page takes its own kind with a dynamic cast.
    using MenuModels = std::map<std::string, std::shared_ptr<PropsPageHeader>>;
    using Failure = PropsSignedRequest::Failure;
    using ValueBlock = std::function<void(const base::Value& value)>;
    using ItemsBlock = std::function<void(const std::vector<Items>& prizes)>;

    // The failure block of a page's own load. It can only be made from a block
    // (never from nullptr or a std::function, which may be empty), so no load goes
    // out without one. It gets what the player is told: the client's error text
    // for a transport failure, a refusal's text (nothing where the client has shown
    // a "400" refusal's msg), kServerError for a body that is no reply.
    class LoadFailure {
        template <class T>
        struct IsFunction : std::false_type {};
        template <class Signature>
        struct IsFunction<std::function<Signature>> : std::true_type {};

    public:
        template <class Block, class = std::enable_if_t<
                                   std::is_invocable_v<Block&, const std::optional<std::string>&> &&
                                   !std::is_same_v<std::decay_t<Block>, std::nullptr_t> &&
                                   !std::is_same_v<std::decay_t<Block>, LoadFailure> &&
                                   !IsFunction<std::decay_t<Block>>::value>>
        LoadFailure(Block block) : block_(std::move(block)) {}
        LoadFailure(std::nullptr_t) = delete;

        void operator()(const std::optional<std::string>& message) const { block_(message); }

    private:
        Failure block_;
    };

    // The user default holding the boot's extra sub-menus of the day-welfare page.
    static constexpr char kExtraMenuArray[] = "kextraMenuArray";
    // The stored extra sub-menus as rows (id and title); kept as an array or as
    // its JSON text; none when the key is missing or holds anything else.
    static std::vector<List> extraMenuRows();

    const MenuModels& mDict() const { return mDict_; }
    void setMDict(MenuModels models) { mDict_ = std::move(models); }

    // Menus.
    // Loads one menu: GET "/newmenu/index" with the query dictionary (game_id,
    // server_id, role_id, menu_id, super_user_id), unsigned and without the loading
    // overlay. An accepted reply's data becomes the menu's page model and success
    // gets every model loaded so far (none when this view model is gone); any other
    // reply goes to refused, when given.
    void loadMenuDataWithDic(const base::Value& dic, std::function<void(const std::optional<MenuModels>&)> success,
                             Failure failure, PropsSignedRequest::Reply refused = nullptr);
    // Builds the page model of the menu from the data object and keeps it under the
    // id, replacing that menu's earlier one; a menu without a page model changes
    // nothing. Menu 9 takes the stored extra sub-menus as its rows when there are
    // any (and it has content), in place of the rows the server sent.
    void setEventDataModelWithID(const std::string& menuId, const base::Value& data);
    // The red dots: GET "/boot/redlist"; success gets data.list (none when absent).
    void getBootRedlistStatusWithInfoModel(
        const VZJSuperRoleModel& role, std::function<void(const std::optional<std::vector<VZRedlistItem>>&)> success,
        Failure failure);

    // The day-welfare coin shop; its coins and lists are the page's own loads.
    // Recommended games: encrypted POST "/plat/<platform_id>/<game id>".
    void getShopListWithUserInfo(const VZJSuperRoleModel& role,
                                 std::function<void(const std::vector<VZJHVoucherListModel>&)> success,
                                 LoadFailure failure);
    // "/shop/coins", "/shop/signin": data as it came.
    void getShopCoinsWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success, LoadFailure failure);
    void shopSigninWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success, Failure failure);
    // "/shop/loopgift" (menu 96): data as it came.
    void shopLoopgiftWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success, Failure failure);
    // "/shop/gift", without the loading overlay: the gifts, possibly none.
    void getShopGiftListWithUserInfo(const VZJSuperRoleModel& role,
                                     std::function<void(const std::vector<VZJHShopGiftModel>&)> success,
                                     LoadFailure failure);
    // "/shop/exchange" (menu 97) of the gift: data as it came; a refusal shows what
    // the player is told of it (PropsSignedRequest::refusalText); failure runs when no
    // readable reply came, so the server may have exchanged: with the client's error
    // text, or kServerError for a body that is no reply. ended as for getpropWithMenuID.
    void shopExchangeWithUserInfo(const VZJSuperRoleModel& role, const std::string& Good_id, ValueBlock success,
                                  Failure failure, std::function<void()> ended = nullptr);

    // Claims, draws, orders and mini-games (signed).
    // "/getprop/daymenu": the prizes (an accepted reply without prizes gives none,
    // so the caller always hears back); any other answer goes to failure.
    void dayGiftImageGetByMenuID(const std::string& menuId, const VZJSuperRoleModel& role, ItemsBlock success,
                                 Failure failure);
    // A claim at url: data as a dictionary (empty when it is none); any other answer
    // goes to failure. ended, when
    // given, runs once the request is over, whatever the outcome, after the
    // outcome's block (on the URL loader's queue).
    void getpropWithMenuID(const std::string& menuId, const std::string& Good_ID, const std::string& Remark,
                           const VZJSuperRoleModel& role, const std::string& url, ValueBlock success, Failure failure,
                           std::function<void()> ended = nullptr);
    // A mall entry's claim at url with the entry's id as good_id and remarks: data
    // as a dictionary; a refusal gives failure its text.
    void getpropInfiniteWithMenuID(const std::string& menuId, const VZJSuperRoleModel& role, const RPList& Model,
                                   const std::string& url, ValueBlock success, Failure failure);
    // "/neworder/index": data as a dictionary (order_id, remark); a refusal shows msg.
    // ended, when given, runs once the request is over, whatever the outcome, after
    // the outcome's block (on the URL loader's queue).
    void commonChargeWithMenuID(const std::string& menuId, const std::string& Good_ID, const std::string& Remark,
                                const VZJSuperRoleModel& role, ValueBlock success, Failure failure,
                                std::function<void()> ended = nullptr);
    // "/neworder/index" of a mall entry (its id as good_id and remarks), answered as
    // commonChargeWithMenuID is.
    void postInfiniteOrderMenuID(const std::string& menuId, const RPList& Model, const VZJSuperRoleModel& role,
                                 ValueBlock success, Failure failure, std::function<void()> ended = nullptr);
    // "/getprop/luckflop" (menu 19) with the token kind: every reply, whatever its
    // code, goes whole to success.
    void luckFlopGetByRemark(const std::string& Remark, const VZJSuperRoleModel& role, ValueBlock success,
                             Failure failure);
    // "/luckflop/get" and "/infinitebrush/getall": the whole accepted reply; a
    // refusal gives failure its text.
    void getLuckflopWithMenuID(const std::string& menuId, const std::string& Good_ID, const std::string& Remark,
                               const VZJSuperRoleModel& role, ValueBlock success, Failure failure);
    void getAllInfinitebrushWithMenuID(const std::string& menuId, const std::string& Good_ID, const std::string& Remark,
                                       const VZJSuperRoleModel& role, ValueBlock success, Failure failure);
    // "/infinitebrush/start" or "/infinitebrush/end" (menu 20): the whole reply to
    // success when accepted, to failure when refused; a transport failure gives
    // failure its error text as a JSON text value (null for none).
    void infinitebrushStartWithRemark(const std::string& Remark, const VZJSuperRoleModel& role, const std::string& url,
                                      ValueBlock success, ValueBlock failure);

    // Questionnaire and privileges (unsigned).
    // Encrypted POST "/api/v1/question/list": the current step's questions.
    void getQuestionAireWithInfoModel(const VZJSuperRoleModel& role,
                                      std::function<void(const VZJHQuestionAireModel&)> success, LoadFailure failure);
    // Encrypted POST "/api/v1/question/answer/select/<steps>" of the parameters
    // (themeId, steps and the step's answers); steps is taken out of the caller's
    // dictionary. Success gets the next step; any other answer goes to failure.
    // ended, when given, runs once the request is over, whatever the outcome, after
    // the outcome's block (on the URL loader's queue).
    void submitQuestionAireWithInfoModel(const VZJSuperRoleModel& role, base::Value& param,
                                         std::function<void(const VZJHQuestionAireModel&)> success, Failure failure,
                                         std::function<void()> ended = nullptr);
    // GET "/api/v1/privileges/api/findPrivilege4/<game id>/<superrole_id>": the held
    // sponsor privileges' ids, joined by ",". The client shows no refusal of a GET:
    // failure gets its msg (kServerError without one), "400" too.
    void findPrivilege4WithInfoModel(const VZJSuperRoleModel& role, std::function<void(const std::string&)> success,
                                     LoadFailure failure);

private:
    MenuModels mDict_;
};
