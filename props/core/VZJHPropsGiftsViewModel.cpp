/*
 * Sends the props screens' requests and turns each reply into a value, a model or a message text
 * for the caller's blocks. Signed operations follow one path: build a form from the role, then
 * hand Request::send one handling for an accepted reply, one for a refused reply and one block for
 * a transport failure. The small factories in the unnamed namespace make these handlings, so the
 * operations differ mainly in which three they pick. The other operations call VZJHNetworkManager
 * directly and test isAccepted themselves. The state kept between requests is mDict_, which a menu
 * load fills through setEventDataModelWithID before its success block runs.
 */
#include "props/core/VZJHPropsGiftsViewModel.h"

#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/base/UserDefaults.h"
#include "props/core/PropsEntry.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsPageModelTable.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZRedlistData.h"
#include "props/core/ZYRSafe.h"

namespace {

using Request = PropsSignedRequest;
using ValueBlock = VZJHPropsGiftsViewModel::ValueBlock;


// Reply handlings of the signed requests.
Request::Reply rawData(ValueBlock success) {
    // Passes data on whatever its kind. A reply without the key still calls success, with a
    // default Value, so the caller must check the kind before reading fields.
    return [success = std::move(success)](const base::Value& reply) {
        if (!success) return;
        const base::Value* data = base::find(reply, "data");
        success(data ? *data : base::Value());
    };
}

// Unlike rawData, this reads data through the dictionary accessor, for claims and orders whose
// callers read named fields from it.
Request::Reply dataObject(ValueBlock success) {
    return [success = std::move(success)](const base::Value& reply) {
        if (success) success(ZYRSafe::zyr_safeDictionaryForKeyPath(reply, "data"));
    };
}

// Makes no check of its own, so it can serve as the accepted and as the refused handling of one
// request; the block then has to look at the reply's code.
Request::Reply wholeReply(ValueBlock success) {
    return [success = std::move(success)](const base::Value& reply) {
        if (success) success(reply);
    };
}

// A refusal's text.
Request::Reply notice() {
    return [](const base::Value& reply) { Request::showMessage(reply); };
}

// A player's request that was not accepted: failure gets what the player is told
// (PropsSignedRequest::refusalText).
Request::Reply refusal(VZJHPropsGiftsViewModel::Failure failure) {
    // Takes the block by value because callers hand the same failure to the transport side as
    // well. The block may be empty here, unlike in loadRefusal, hence the test.
    return [failure = std::move(failure)](const base::Value& reply) {
        if (failure) failure(Request::refusalText(reply));
    };
}

// A page's own load that was not accepted: failure gets what the player is told
// (PropsSignedRequest::refusalText: a POST's "400" msg the client has shown).
Request::Reply loadRefusal(VZJHPropsGiftsViewModel::LoadFailure failure) {
    // Needs no test for an empty block: a LoadFailure cannot be made from nullptr or from a
    // std::function.
    return [failure = std::move(failure)](const base::Value& reply) { failure(Request::refusalText(reply)); };
}

// A reply handling followed by ended, when given.
Request::Reply thenEnd(Request::Reply reply, const std::function<void()>& ended) {
    // The result can be called even when reply is empty, so ended still runs for a caller that
    // left its block out. ended is copied, which lets one block be wrapped around several
    // handlings of the same request.
    return [reply = std::move(reply), ended](const base::Value& object) {
        if (reply) reply(object);
        if (ended) ended();
    };
}

// The same wrapping for the transport failure block, chosen by the argument's type.
VZJHPropsGiftsViewModel::Failure thenEnd(VZJHPropsGiftsViewModel::Failure failure, const std::function<void()>& ended) {
    return [failure = std::move(failure), ended](const std::optional<std::string>& message) {
        if (failure) failure(message);
        if (ended) ended();
    };
}

// The objects of the reply's data array, each as a model.
template <class Model>
std::vector<Model> modelsOfData(const base::Value& reply) {
    std::vector<Model> models;
    // Keeps the order of the data array and filters nothing in this loop, so an odd element still
    // becomes a model through fromJson.
    for (const base::Value& entry : ZYRSafe::zyr_safeMutableArrayAllKey(reply, "data"))
        models.push_back(Model::fromJson(entry));
    return models;
}

// A path segment cannot simply be dropped without shifting the ones after it, so an absent field
// is sent as the text "(null)". A field that is present but empty stays empty.
std::string roleText(const std::optional<std::string>& field) { return field.value_or("(null)"); }

// Leaves the key out when there is no value, rather than sending a null. A value that is present
// but empty is still written.
void put(base::Value& body, const char* key, const std::optional<std::string>& value) {
    if (value) body[key] = *value;
}

// The questionnaire body's role fields.
base::Value questionBody(const VZJSuperRoleModel& role) {
    base::Value body = base::Value::object();
    put(body, "superUserId", role.super_user_id);
    put(body, "gameId", VZJHDataFormat::VZJHGetGameID());
    // The names cross here: roleId carries superrole_id, while playerId carries role_id. The
    // red-dot query and the answer body pair them the same way, so keep all three in step.
    put(body, "roleId", role.superrole_id);
    put(body, "playerId", role.role_id);
    put(body, "roleName", role.role_name);
    return body;
}

// An accepted questionnaire reply's data as a model; a question whose contents is
// the JSON text of an array gets one unselected option per text or number element,
// in order (an element of another kind has no text to show or send).
VZJHQuestionAireModel questionnaireOf(const base::Value& reply) {
    VZJHQuestionAireModel model = VZJHQuestionAireModel::fromJson(ZYRSafe::zyr_safeDictionaryForKeyPath(reply, "data"));
    if (!model.list) return model;
    for (QuestionModel& question : *model.list) {
        // Contents that do not parse to an array leave the question's options as fromJson made
        // them. Contents of ["Yes", {}, 3] give two options, from "Yes" and 3, so an option's
        // index can differ from its element's index in the array.
        std::optional<base::Value> contents = base::Json::parse(question.contents.value_or(""), true);
        if (!contents || !contents->is_array()) continue;
        std::vector<QuestionOptionModel> options;
        for (const base::Value& element : *contents) {
            if (!element.is_string() && !element.is_number()) continue;
            QuestionOptionModel option;
            option.isSelected = false;
            option.content = base::Json::text(&element);
            options.push_back(std::move(option));
        }
        // Replaces the options even when no element qualified: an empty array leaves an empty
        // list, not the earlier options.
        question.options = std::move(options);
    }
    return model;
}

// Serves both fetching the questions and answering a step, since each accepted reply carries a
// questionnaire in data.
void postQuestionnaire(const std::string& path, const base::Value& body,
                       std::function<void(const VZJHQuestionAireModel&)> success,
                       VZJHPropsGiftsViewModel::Failure failure, const std::function<void()>& ended = nullptr) {
    // failure is used twice, for a refused reply and for a transport failure, so it is copied both
    // times. C++ leaves the order in which arguments are evaluated open, and a move in one could
    // empty the block before the other reads it. The signed requests below copy it for the same
    // reason.
    VZJHNetworkManager::cryptPostWithURL(
        Request::url(path), body,
        [success = std::move(success), refused = refusal(failure), ended](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            if (!Request::isAccepted(object)) {
                refused(object);
            } else if (success) {
                success(questionnaireOf(object));
            }
            // Covers the accepted and the refused branch; the thenEnd below covers a transport
            // failure. ended runs once as long as the client calls just one of the two callbacks.
            if (ended) ended();
        },
        thenEnd(failure, ended));
}

}  // namespace

std::vector<List> VZJHPropsGiftsViewModel::extraMenuRows() {
    std::optional<base::Value> stored = base::UserDefaults::standard().object(kExtraMenuArray);
    // The text is parsed in full before the assignment overwrites the value it came from. A failed
    // parse leaves stored without a value, which the next check turns into no rows.
    if (stored && stored->is_string()) stored = base::Json::parse(stored->get<std::string>());
    std::vector<List> rows;
    if (!stored || !stored->is_array()) return rows;
    for (const base::Value& entry : *stored) {
        // Elements that are not objects are skipped, so the result can have fewer rows than the
        // stored array has elements.
        if (entry.is_object()) rows.push_back(List::fromJson(entry));
    }
    return rows;
}

// Menus.

void VZJHPropsGiftsViewModel::loadMenuDataWithDic(const base::Value& dic,
                                                  std::function<void(const std::optional<MenuModels>&)> success,
                                                  Failure failure, Request::Reply refused) {
    // The id is taken from the query itself, so the model is filed under the menu that was asked
    // for. It is copied because dic is the caller's and may be gone when the reply comes.
    const std::string menuId = ZYRSafe::zyr_safeStringForKeyPath(dic, "menu_id");
    // Holding only a weak pointer keeps a pending request from prolonging the owner's life. An
    // object not held by a std::shared_ptr gives an empty pointer here, and its accepted replies
    // would then store nothing.
    std::weak_ptr<VZJHPropsGiftsViewModel> weak = weak_from_this();
    VZJHNetworkManager::getWithURL(
        Request::url("/newmenu/index"), dic,
        [weak, menuId, success = std::move(success), refused = std::move(refused)](const std::optional<base::Value>& reply) {
            // The reply is read where it lies, never copied: a menu's data can be
            // large (a wheel of a hundred thousand amounts).
            static const base::Value none;
            // Both sides of the conditional are lvalues, so object binds to the reply directly.
            // Writing a temporary Value in place of none would make the expression copy the whole
            // reply.
            const base::Value& object = reply ? *reply : none;
            if (!Request::isAccepted(object)) {
                if (refused) refused(object);
                return;
            }
            // Tested only after acceptance, so a refusal is reported even when the owner is gone.
            // The locked pointer then keeps the view model alive until success has returned.
            auto self = weak.lock();
            if (!self) {
                if (success) success(std::nullopt);
                return;
            }
            // Stored first, so success finds the new model in the map. success also runs when the
            // table built no model; a caller must therefore look its id up and not assume that it
            // is there.
            self->setEventDataModelWithID(menuId, base::Json::object(object, "data"));
            // The block takes an optional, so this builds a temporary copy of the map. success may
            // start or store other menus without disturbing what it is reading, but the page
            // models themselves are shared.
            if (success) success(self->mDict_);
        },
        std::move(failure));
}

void VZJHPropsGiftsViewModel::setEventDataModelWithID(const std::string& menuId, const base::Value& data) {
    std::shared_ptr<PropsPageHeader> model = PropsPageModelTable::build(menuId, data);
    if (!model) return;
    if (base::integerValue(menuId) == 9) {
        // The cast is unchecked: it relies on PropsPageModelTable building a VZJHPropsModel for
        // menu 9. Giving that menu another model type there means changing this branch too, or the
        // access is undefined behaviour.
        auto& dayWelfare = static_cast<VZJHPropsModel&>(*model);
        std::vector<List> extra = extraMenuRows();
        if (!extra.empty() && dayWelfare.menu_info) dayWelfare.menu_info->list = std::move(extra);
    }
    // Replaces the pointer, not the model behind it, so a page still holding the earlier
    // shared_ptr goes on reading the earlier model.
    mDict_[menuId] = std::move(model);
}

void VZJHPropsGiftsViewModel::getBootRedlistStatusWithInfoModel(
    const VZJSuperRoleModel& role, std::function<void(const std::optional<std::vector<VZRedlistItem>>&)> success,
    Failure failure) {
    base::Value query = base::Value::object();
    query["game_id"] = VZJHDataFormat::VZJHGetGameID();
    put(query, "role_id", role.superrole_id);
    put(query, "server_id", role.service_id);
    put(query, "player_id", role.role_id);
    VZJHNetworkManager::getWithURL(
        Request::url("/boot/redlist"), query,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            // A refusal calls neither success nor failure, so a caller must not wait for one of
            // them to clear its state.
            if (!Request::isAccepted(object) || !success) return;
            // The model is read from the whole reply, not from data, because VZRedlistData has a
            // data member of its own.
            const VZRedlistData dots = VZRedlistData::fromJson(object);
            success(dots.data ? dots.data->list : std::nullopt);
        },
        std::move(failure));
}

// The day-welfare coin shop.

void VZJHPropsGiftsViewModel::getShopListWithUserInfo(
    const VZJSuperRoleModel& role, std::function<void(const std::vector<VZJHVoucherListModel>&)> success,
    LoadFailure failure) {
    // The inputs travel in the path and the body is a default Value. Each id is encoded before the
    // slashes are joined on, so encoding the finished path instead would escape the separators
    // too.
    const std::string path = "/plat/" + base::encodePathSegment(roleText(role.platform_id)) + "/" +
                             base::encodePathSegment(VZJHDataFormat::VZJHGetGameID());
    VZJHNetworkManager::cryptPostWithURL(
        Request::url(path), base::Value(),
        [success = std::move(success), refused = loadRefusal(failure)](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            if (!Request::isAccepted(object)) {
                refused(object);
            } else if (success) {
                success(modelsOfData<VZJHVoucherListModel>(object));
            }
        },
        failure);
}

void VZJHPropsGiftsViewModel::getShopCoinsWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success,
                                                       LoadFailure failure) {
    // A LoadFailure can itself be called with an optional text, so it also goes in unwrapped as
    // the transport failure block.
    Request::send("/shop/coins", Request::shortForm(role, "1"), rawData(std::move(success)), loadRefusal(failure),
                  failure);
}

void VZJHPropsGiftsViewModel::shopSigninWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success,
                                                     Failure failure) {
    // A tap's failure block may be empty, so this uses refusal, which tests it, where the coins
    // load uses loadRefusal.
    Request::send("/shop/signin", Request::shortForm(role, "1"), rawData(std::move(success)), refusal(failure),
                  failure);
}

void VZJHPropsGiftsViewModel::shopLoopgiftWithUserInfo(const VZJSuperRoleModel& role, ValueBlock success,
                                                       Failure failure) {
    // After the role, longForm takes the menu id, the good id and the remark, in that order. All
    // three are texts, so the compiler would not notice a swap.
    Request::send("/shop/loopgift", Request::longForm(role, "96", "1", "1"), rawData(std::move(success)),
                  refusal(failure), failure);
}

void VZJHPropsGiftsViewModel::getShopGiftListWithUserInfo(
    const VZJSuperRoleModel& role, std::function<void(const std::vector<VZJHShopGiftModel>&)> success,
    LoadFailure failure) {
    Request::send(
        "/shop/gift", Request::shortForm(role, "1"),
        [success = std::move(success)](const base::Value& reply) {
            if (success) success(modelsOfData<VZJHShopGiftModel>(reply));
        },
        loadRefusal(failure), failure);
}

void VZJHPropsGiftsViewModel::shopExchangeWithUserInfo(const VZJSuperRoleModel& role, const std::string& Good_id,
                                                       ValueBlock success, Failure failure,
                                                       std::function<void()> ended) {
    // A refusal that is a readable object calls neither success nor failure: the player sees the
    // message here and the caller learns of the end through ended alone.
    Request::Reply refused = [failure](const base::Value& reply) {
        if (!reply.is_object()) {
            // No reply to read: the server may have exchanged.
            if (failure) failure(std::string(Request::kServerError));
        } else if (auto text = Request::refusalText(reply)) {
            // refusalText gives no text where the client has already shown the message; showing
            // nothing then keeps the player from seeing it twice.
            propsMessageOverlay().showError(*text);
        }
    };
    // refused already holds its own copy of failure, so this last use may move it.
    Request::send("/shop/exchange", Request::longForm(role, "97", Good_id, "1"),
                  thenEnd(rawData(std::move(success)), ended), thenEnd(std::move(refused), ended),
                  thenEnd(std::move(failure), ended));
}

// Claims, draws, orders and mini-games.

void VZJHPropsGiftsViewModel::dayGiftImageGetByMenuID(const std::string& menuId, const VZJSuperRoleModel& role,
                                                      ItemsBlock success, Failure failure) {
    Request::send(
        "/getprop/daymenu", Request::longForm(role, menuId, "1", "1"),
        [success = std::move(success)](const base::Value& reply) {
            if (success) success(Request::rewardList(reply));
        },
        refusal(failure), failure);
}

void VZJHPropsGiftsViewModel::getpropWithMenuID(const std::string& menuId, const std::string& Good_ID,
                                                const std::string& Remark, const VZJSuperRoleModel& role,
                                                const std::string& url, ValueBlock success, Failure failure,
                                                std::function<void()> ended) {
    // Each of the three handlings is wrapped, so ended follows whichever one the request calls.
    // Leaving one bare would drop the end signal for that outcome.
    Request::send(url, Request::longForm(role, menuId, Good_ID, Remark), thenEnd(dataObject(std::move(success)), ended),
                  thenEnd(refusal(failure), ended), thenEnd(failure, ended));
}

void VZJHPropsGiftsViewModel::getpropInfiniteWithMenuID(const std::string& menuId, const VZJSuperRoleModel& role,
                                                        const RPList& Model, const std::string& url, ValueBlock success,
                                                        Failure failure) {
    // An entry whose ID is "12" sends "12" as the good id and again as the remark; an entry
    // without an ID sends "(null)" in both places.
    const std::string entryId = roleText(Model.ID);
    Request::send(url, Request::longForm(role, menuId, entryId, entryId), dataObject(std::move(success)),
                  refusal(failure), failure);
}

void VZJHPropsGiftsViewModel::commonChargeWithMenuID(const std::string& menuId, const std::string& Good_ID,
                                                     const std::string& Remark, const VZJSuperRoleModel& role,
                                                     ValueBlock success, Failure failure,
                                                     std::function<void()> ended) {
    // Unlike the claims, a refusal goes to notice and never reaches failure, which hears of
    // transport failures alone. State that must be reset after a refused order belongs in ended.
    Request::send("/neworder/index", Request::longForm(role, menuId, Good_ID, Remark),
                  thenEnd(dataObject(std::move(success)), ended), thenEnd(notice(), ended),
                  thenEnd(std::move(failure), ended));
}

void VZJHPropsGiftsViewModel::postInfiniteOrderMenuID(const std::string& menuId, const RPList& Model,
                                                      const VZJSuperRoleModel& role, ValueBlock success,
                                                      Failure failure, std::function<void()> ended) {
    const std::string entryId = roleText(Model.ID);
    commonChargeWithMenuID(menuId, entryId, entryId, role, std::move(success), std::move(failure), std::move(ended));
}

void VZJHPropsGiftsViewModel::luckFlopGetByRemark(const std::string& Remark, const VZJSuperRoleModel& role,
                                                  ValueBlock success, Failure failure) {
    // One handling is given for accepted and for refused replies, so success must judge the
    // reply's code itself before it treats the draw as won or played.
    Request::Reply anyReply = wholeReply(std::move(success));
    Request::send("/getprop/luckflop", Request::longForm(role, "19", "1", Remark), anyReply, anyReply,
                  std::move(failure));
}

void VZJHPropsGiftsViewModel::getLuckflopWithMenuID(const std::string& menuId, const std::string& Good_ID,
                                                    const std::string& Remark, const VZJSuperRoleModel& role,
                                                    ValueBlock success, Failure failure) {
    Request::send("/luckflop/get", Request::longForm(role, menuId, Good_ID, Remark), wholeReply(std::move(success)),
                  refusal(failure), failure);
}

void VZJHPropsGiftsViewModel::getAllInfinitebrushWithMenuID(const std::string& menuId, const std::string& Good_ID,
                                                            const std::string& Remark, const VZJSuperRoleModel& role,
                                                            ValueBlock success, Failure failure) {
    Request::send("/infinitebrush/getall", Request::longForm(role, menuId, Good_ID, Remark),
                  wholeReply(std::move(success)), refusal(failure), failure);
}

void VZJHPropsGiftsViewModel::infinitebrushStartWithRemark(const std::string& Remark, const VZJSuperRoleModel& role,
                                                           const std::string& url, ValueBlock success,
                                                           ValueBlock failure) {
    // failure can receive two shapes: the refused reply as it came, or a bare text or default
    // Value after a transport failure. The block has to check the kind before it reads fields.
    Request::send(url, Request::longForm(role, "20", "1", Remark), wholeReply(std::move(success)), wholeReply(failure),
                  [failure](const std::optional<std::string>& message) {
                      if (failure) failure(message ? base::Value(*message) : base::Value());
                  });
}

// Questionnaire and privileges.

void VZJHPropsGiftsViewModel::getQuestionAireWithInfoModel(const VZJSuperRoleModel& role,
                                                           std::function<void(const VZJHQuestionAireModel&)> success,
                                                           LoadFailure failure) {
    // The LoadFailure turns into an ordinary Failure block here and is never empty. No ended is
    // passed, so the page learns of the end through success or failure.
    postQuestionnaire("/api/v1/question/list", questionBody(role), std::move(success), std::move(failure));
}

void VZJHPropsGiftsViewModel::submitQuestionAireWithInfoModel(const VZJSuperRoleModel& role, base::Value& param,
                                                              std::function<void(const VZJHQuestionAireModel&)> success,
                                                              Failure failure, std::function<void()> ended) {
    // steps must be read before it is erased, and erased before the body is copied, so that it
    // appears in the path and not in the body. With steps "2" the path ends in "/select/2".
    // Sending the same dictionary again needs steps set anew, because the caller's own copy loses
    // it.
    const std::string steps = base::describeKey(param, "steps");
    if (param.is_object()) param.erase("steps");
    // Parameters that are not an object are replaced by an empty one, so the role fields below
    // still have a place to go.
    base::Value body = param.is_object() ? param : base::Value::object();
    // Role fields are written after the parameters and win over keys of the same name; where the
    // role lacks a field, a value the caller gave under that key stays. gameId is always
    // overwritten.
    put(body, "superUserId", role.super_user_id);
    put(body, "roleId", role.superrole_id);
    put(body, "playerId", role.role_id);
    put(body, "roleName", role.role_name);
    body["gameId"] = VZJHDataFormat::VZJHGetGameID();
    // The platform id comes from the current PropsEntry here, whereas the recommended games list
    // takes it from the role.
    put(body, "platformId", PropsEntry::current().platformId());
    put(body, "serviceId", role.service_id);
    postQuestionnaire("/api/v1/question/answer/select/" + base::encodePathSegment(steps), body, std::move(success),
                      std::move(failure), ended);
}

void VZJHPropsGiftsViewModel::findPrivilege4WithInfoModel(const VZJSuperRoleModel& role,
                                                          std::function<void(const std::string&)> success,
                                                          LoadFailure failure) {
    // Each value is one path segment, escaped here once: it can never change the path.
    const std::string path = "/api/v1/privileges/api/findPrivilege4/" +
                             base::encodePathSegment(VZJHDataFormat::VZJHGetGameID()) + "/" +
                             base::encodePathSegment(roleText(role.superrole_id));
    // The segments are already escaped, and Address::Encoded tells the client so. Escaping them
    // again would turn a "%2F" into "%252F" and name a different role.
    VZJHNetworkManager::getWithURL(
        Request::url(path), base::Value(),
        [success = std::move(success), failure](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            if (!Request::isAccepted(object)) {
                // replyText is used in place of refusalText, which holds back a "400" message on
                // the ground that the client has shown it; that is true of a POST but not of this
                // GET.
                failure(Request::replyText(object));
            } else if (success) {
                success(ZYRSafe::zyr_safeStringForKeyPath(object, "data"));
            }
        },
        failure, VZJHNetworkManager::Address::Encoded);
}
