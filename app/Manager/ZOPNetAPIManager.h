#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPError.h"
#include "app/Manager/ZOPPlaceOrderRequest.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPFBICategory.h"
#include "app/Model/ZOPFBICategoryDetail.h"
#include "app/Model/ZOPFBIExpectTime.h"
#include "app/Model/ZOPFoodCategory.h"
#include "app/Model/ZOPGroupDetail.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPHome.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPLogisticsInfo.h"
#include "app/Model/ZOPMessage.h"
#include "app/Model/ZOPNotice.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPPackage.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPSteward.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPTohomeCategory.h"
#include "app/Model/ZOPUpdate.h"
#include "app/Model/ZOPUser.h"
#include "platform/services/Coordinate.h"
#include "platform/services/Place.h"

// The application's catalogue of server calls: one method per server method. Each turns its arguments into
// the body of one gateway request, sends it through the gateway client and hands the answer to its block as
// model objects, exactly once, on the main loop: (result, none) on success, (none, error) after any failure
// (the client has already shown the failure and handled the sign-out codes). A successful answer whose "data"
// is missing or does not fit the model gives (none, none). Every call returns its running task, which the
// screen keeps to cancel it. The manager keeps no state between calls.
class ZOPNetAPIManager {
  public:
    using Task = RQNetAPIClient::Task;
    using Error = std::optional<ZOPError>;
    template <class Model>
    using ModelBlock = std::function<void(const std::optional<Model>& model, const Error& error)>;
    template <class Model>
    using ListBlock = std::function<void(const std::optional<std::vector<Model>>& list, const Error& error)>;
    // The whole answer, or its "data" unconverted; null on failure.
    using JSONBlock = std::function<void(const nlohmann::json& result, const Error& error)>;
    // A count; present on every success.
    using NumberBlock = std::function<void(std::optional<std::int64_t> number, const Error& error)>;
    // The coupon list: the coupons, the total number of coupons, the error.
    using HongbaoListBlock = std::function<void(const std::optional<std::vector<ZOPHongBao>>& list,
                                                std::int64_t total, const Error& error)>;

    // What the calls read besides their arguments. The defaults reach the gateway client, the location fix,
    // the device-risk service, the resident's settings and the settings file; tests replace them.
    struct Sources {
        // Sends one server call; the client's contract (block once on the main loop, running task returned).
        std::function<Task(const std::string& api, const nlohmann::json& params, RQNetAPIClient::Block block)>
            send;
        // The current location fix, none without one.
        std::function<std::optional<services::Coordinate>()> location;
        // The device fingerprint; empty when the service yields nothing.
        std::function<std::string()> blackBox;
        // The 16-character salt of the SMS signature, shared with the server (settings file, "smsSalt").
        std::function<std::string()> smsSalt;
        // The current point's community (0 without one), the current city's id (0 without one), the device
        // identifier, the application's short version and the system version.
        std::function<std::int64_t()> communityId;
        std::function<std::int64_t()> cityId;
        std::function<std::string()> udid;
        std::function<std::string()> currentVersion;
        std::function<std::string()> systemVersion;

        // The application's own sources; each member left empty in `overrides` is filled with its default.
        static Sources standard(Sources overrides = {});
    };

    // Server method names that are not fixed by one call alone.
    static constexpr const char* kPlaceOrderApi = "zop.O.placeOrder";
    static constexpr const char* kYhdPlaceOrderApi = "zop.c.y.yhdPlaceOrder";
    static constexpr const char* kAvailableHongbaoApi = "zop.m.avHongbao";
    static constexpr const char* kUnavailableHongbaoApi = "zop.m.unavHongbao";
    static constexpr const char* kOrderHongbaoApi = "zop.m.getHongbaoList";
    // The coupon-list actions.
    static constexpr const char* kHongbaoAvailable = "available";
    static constexpr const char* kHongbaoUnavailable = "unavailable";
    static constexpr const char* kHongbaoOrderAvailable = "order_available";
    // The part sent for a house number without a part.
    static constexpr const char* kDefaultPartKey = "zop_default_part_key";

    static ZOPNetAPIManager& sharedManager();
    // Tests: the manager sharedManager() gives from now on, one with scripted sources (null: the process-wide
    // one again). The manager outlives every call made through it.
    static void setSharedManagerForTesting(ZOPNetAPIManager* manager);

    explicit ZOPNetAPIManager(Sources sources = Sources::standard());
    ZOPNetAPIManager(const ZOPNetAPIManager&) = delete;
    ZOPNetAPIManager& operator=(const ZOPNetAPIManager&) = delete;

    // --- Home and discovery pages, shops and goods ---
    Task getHomePageWithBlock(ModelBlock<ZOPHome> block);
    Task getPeripheryHomeWithBlock(ModelBlock<ZOPHome> block);
    Task getPartnersWithGroupId(std::int64_t groupId, const std::string& tohome, std::int64_t sort,
                                std::int64_t page, std::int64_t periphery, ListBlock<ZOPPartner> block);
    Task getPartnerWithId(std::int64_t partnerId, ModelBlock<ZOPPartner> block);
    // The shop with its shelves of goods.
    Task toHomeMarketShelfWithPartnerId(std::int64_t partnerId, ModelBlock<ZOPPartner> block);
    Task getTeamWithId(std::int64_t teamId, ModelBlock<ZOPTeam> block);
    Task v130TeamfbibannerWithBlock(ModelBlock<ZOPBanner> block);
    Task v130CategoriesWithBlock(ListBlock<ZOPCategory> block);
    Task v130FoodcategoriesWithCategory_id(std::int64_t categoryId, ModelBlock<ZOPFoodCategory> block);
    Task v130ColumnWithColumn_id(std::int64_t columnId, std::int64_t page,
                                 ModelBlock<ZOPTohomeCategory> block);
    Task v140AdWithBlock(ModelBlock<ZOPAdModel> block);
    Task checkupdateWithBlock(ModelBlock<ZOPUpdate> block);

    // --- Account and messages ---
    // The device fingerprint sent with sign-up, login, token login and order placing.
    std::string blackBox() const;
    // MD5 of the mobile number followed by the shared salt.
    std::string smsSign(const std::string& mobile) const;
    Task verifycodeWithMobile(const std::string& mobile, const std::string& type, JSONBlock block);
    Task registWithMobile(const std::string& mobile, const std::string& verifycode,
                          const std::string& password, ModelBlock<ZOPUser> block);
    // An empty password or code is sent as the empty text.
    Task loginWithMobile(const std::string& mobile, const std::string& password,
                         const std::string& verifycode, ModelBlock<ZOPUser> block);
    Task autologinWithBlock(ModelBlock<ZOPUser> block);
    Task wGetIsBindByCodeWithWxCode(const std::string& wxCode, ModelBlock<ZOPUser> block);
    Task updateuserWithRealname(const std::string& realname, const std::string& avatar,
                                const std::string& gender, std::int64_t communityId,
                                ModelBlock<ZOPUser> block);
    Task resetpasswordWithMobile(const std::string& mobile, const std::string& verifycode,
                                 const std::string& password, JSONBlock block);
    Task feedbackWithContent(const std::string& content, JSONBlock block);
    Task messagesWithPage(std::int64_t page, ListBlock<ZOPMessage> block);
    Task messageunreadcountWithBlock(NumberBlock block);
    // The whole answer; its "data" holds the user's pending counts.
    Task mycountWithBlock(JSONBlock block);

    // --- Orders, coupons and payment ---
    Task placeorderWithCart(const ZOPPlaceOrderRequest& request, JSONBlock block);
    Task replaceorderWithId(std::int64_t orderId, std::int64_t service, JSONBlock block);
    Task v140Expect_timesWithBlock(ListBlock<ZOPFBIExpectTime> block);
    // `tohome` and `state` are sent only when given.
    Task ordersWithTohome(const std::optional<std::string>& tohome, const std::optional<std::string>& state,
                          std::int64_t page, ListBlock<ZOPOrder> block);
    Task orderWithId(std::int64_t orderId, std::int64_t payok, ModelBlock<ZOPOrder> block);
    Task orderstewardWithOrder_id(std::int64_t orderId, ModelBlock<ZOPSteward> block);
    Task ordercancelWithOrder_id(std::int64_t orderId, JSONBlock block);
    Task ordersignWithOrderId(std::int64_t orderId, JSONBlock block);
    Task orderconsumeWithOrderId(std::int64_t orderId, JSONBlock block);
    Task appraiseaddWithOrder_id(std::int64_t orderId, std::int64_t service, std::int64_t product,
                                 const std::string& content, JSONBlock block);
    // `image`: addresses of pictures uploaded beforehand, joined with ",".
    Task orderrefundWithOrderId(std::int64_t orderId, std::int64_t reason, const std::string& desc,
                                const std::string& image, JSONBlock block);
    Task orderarbitrateWithOrderId(std::int64_t orderId, std::int64_t reason, const std::string& desc,
                                   const std::string& image, JSONBlock block);
    Task orderComplainWithOrder_id(std::int64_t orderId, std::int64_t reason, const std::string& desc,
                                   const std::string& image, JSONBlock block);
    // The member "ids" of "data": the delivered orders to ask about.
    Task popUpNeedSignOrdeBlock(JSONBlock block);
    Task getYhdLogisticsWithOrderId(std::int64_t orderId, ListBlock<ZOPLogisticsInfo> block);
    Task v130DefaultHongbaoWithCart(const std::string& cart, ModelBlock<ZOPHongBao> block);
    // `action`: kHongbaoAvailable, kHongbaoUnavailable or kHongbaoOrderAvailable. Another action sends
    // nothing and completes with an error (and a null task).
    Task v130HongbaoWithAction(const std::string& action, const std::string& cart, std::int64_t page,
                               HongbaoListBlock block);
    Task v130PromoWithCode(const std::string& code, ListBlock<ZOPHongBao> block);
    Task v130ShareHongbaoWithOrder_id(std::int64_t orderId, ModelBlock<ZOPBanner> block);
    Task partnerHongbaoWithPartnerId(std::int64_t partnerId, ModelBlock<ZOPHongBao> block);
    Task obtainPartnerHongbaoWithPartnerId(std::int64_t partnerId, JSONBlock block);

    // --- Communities, parcels, addresses and cities ---
    Task communityWithId(std::int64_t communityId, ModelBlock<ZOPCommunity> block);
    // A page size of 0 asks for 10.
    Task noticesWithId(std::int64_t communityId, std::int64_t page, std::int64_t pagesize,
                       ListBlock<ZOPNotice> block);
    // The community's parts, unconverted.
    Task communitypartWithId(std::int64_t communityId, JSONBlock block);
    Task getCommunitiesWithVuz(std::int64_t vuz, const std::string& name, std::int64_t page,
                               std::int64_t partnerId, std::int64_t cityId, ListBlock<ZOPCommunity> block);
    Task v130ExpresscommunitiesWithVuz(std::int64_t vuz, std::int64_t partnerId, std::int64_t cityId,
                                       ListBlock<ZOPCommunity> block);
    // Always a point on success: the server's, else one made from the picked place.
    Task getCommunityWithPickedPoi(const services::Place& place, std::int64_t partnerId,
                                   ModelBlock<ZOPPoi> block);
    Task undelivercountWithBlock(NumberBlock block);
    Task packagesWithTohome(const std::string& tohome, std::int64_t page, ListBlock<ZOPPackage> block);
    Task packagesignWithPackage_id(std::int64_t packageId, JSONBlock block);
    Task appointtohomeWithPackage_id(std::int64_t packageId, std::int64_t expressId, std::int64_t expectTime,
                                     JSONBlock block);
    Task packagesExpressWithPackgeId(std::int64_t packageId, std::int64_t page, std::int64_t pagesize,
                                     ListBlock<ZOPExpress> block);
    Task expressesWithPartner_id(std::int64_t partnerId, std::int64_t deliverable, std::int64_t cityId,
                                 std::int64_t page, std::int64_t pagesize, ListBlock<ZOPExpress> block);
    // The house number (part, building, unit, room) is sent only when room is 1 or more.
    Task expressaddWithcommunity_id(std::int64_t communityId, const std::string& part,
                                    const std::string& building, std::int64_t unit, std::int64_t room,
                                    const std::string& express, const std::string& name,
                                    const std::string& mobile, const std::string& poi,
                                    std::int64_t expressType, ModelBlock<ZOPExpress> block);
    Task v130Expressedit(std::int64_t expressId, std::int64_t partnerId, std::int64_t communityId,
                         const std::string& part, const std::string& building, std::int64_t unit,
                         std::int64_t room, const std::string& express, const std::string& name,
                         const std::string& mobile, const std::string& poi, std::int64_t expressType,
                         ModelBlock<ZOPExpress> block);
    Task expressdeleteWithId(std::int64_t expressId, JSONBlock block);
    Task getDefaultExpress(std::int64_t expressId, std::int64_t partnerId, ModelBlock<ZOPExpress> block);
    Task citiesWithBlock(ListBlock<ZOPCity> block);
    Task citieWithCode(const std::string& code, ModelBlock<ZOPCity> block);

    // --- Flash-sale shop and neighbour group buy ---
    Task vuzTopCategoriesWithPreview(std::int64_t preview, ModelBlock<ZOPFBICategory> block);
    Task categoryTeamWithCategoryId(std::int64_t categoryId, std::int64_t preview, std::int64_t noTeams,
                                    ModelBlock<ZOPFBICategoryDetail> block);
    Task getSecCategoryInfoWithCategoryId(std::int64_t categoryId, JSONBlock block);
    Task topicWithId(std::int64_t topicId, JSONBlock block);
    Task v130VuzWithPreview(std::int64_t preview, ModelBlock<ZOPFBICategory> block);
    Task getPresaleTeamsBlock(ListBlock<ZOPTeam> block);
    Task groupBuySetting(std::int64_t settingId, ModelBlock<ZOPGroupSetting> block);
    // Failures of this call show no toast.
    Task goupBuyDetail(const std::string& groupId, ModelBlock<ZOPGroupDetail> block);
    Task goupPlaceOrder(std::int64_t groupBuyId, std::int64_t groupBuySettingId, std::int64_t isCollection,
                        std::int64_t service, std::int64_t expressId, std::int64_t expectTime,
                        std::int64_t expectEndTime, JSONBlock block);
    Task getGroupBuyBannerWithType(std::int64_t type, ModelBlock<ZOPBanner> block);

  private:
    // Adds "longi" and "lati" of the current fix, when there is one.
    void addLocation(nlohmann::json& body) const;
    // The body members shared by adding and editing an address.
    static void addAddressMembers(nlohmann::json& body, std::int64_t communityId, const std::string& part,
                                  const std::string& building, std::int64_t unit, std::int64_t room,
                                  const std::string& express, const std::string& name,
                                  const std::string& mobile, const std::string& poi,
                                  std::int64_t expressType);
    // "wx" for a non-zero service, else "alipay".
    static const char* paymentService(std::int64_t service);

    // Shared with the calls in flight, which may outlive a test's manager.
    std::shared_ptr<const Sources> sources_;
};
