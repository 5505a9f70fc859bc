// The stored resident follows the gateway once the program reads an order paid: while the stored record says
// the resident has never paid (the free first delivery still offered), a paid order read from the gateway
// reads the resident again; otherwise reading orders asks nothing more.
#include "app/Manager/ZOPResidentRefresh.h"

#include <gtest/gtest.h>

#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPUser.h"
#include "gateway/lib/Database.h"
#include "platform/net/HttpTask.h"
#include "tests/support/resident/Resident.h"

namespace {

// The demo resident whose history holds orders in every state.
constexpr const char* kOrdersMobile = "13800000002";

class ResidentRefresh : public ::testing::Test {
  protected:
    void SetUp() override {
        resident.startGateway();
        ASSERT_TRUE(resident.signIn(kOrdersMobile));
    }
    std::size_t tokenLogins() {
        std::size_t count = 0;
        for (const auto& request : resident.gateway().requests()) count += request.api == "zop.u.tokenLogin";
        return count;
    }
    // Stores the signed-in resident as having paid or not, whatever the gateway says.
    static void storeHasPaid(std::int64_t hasPay) {
        auto user = ZOPSettings::sharedInstance().currentUser();
        ASSERT_TRUE(user);
        user->has_pay = hasPay;
        ZOPSettings::sharedInstance().setCurrentUser(user);
    }
    std::int64_t orderOfTheResident(const std::string& where) {
        std::int64_t id = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            id = db.integer(
                "SELECT o.id FROM orders o JOIN users u ON u.id = o.user_id WHERE u.mobile = ? AND " + where +
                    " ORDER BY o.id LIMIT 1",
                {std::string(kOrdersMobile)});
        });
        return id;
    }

    qvtest::Resident resident;
};

TEST_F(ResidentRefresh, AnOrderReadPaidReadsAResidentWhoNeverPaidAgain) {
    const std::int64_t paid = orderOfTheResident("o.pay_time <> 0");
    const std::int64_t unpaid = orderOfTheResident("o.pay_time = 0");
    ASSERT_NE(paid, 0);
    ASSERT_NE(unpaid, 0);
    struct Case {
        const char* what;
        std::int64_t storedHasPay;
        std::int64_t order;  // 0: the order list
        std::size_t tokenLogins;
    };
    const Case cases[] = {
        {"never paid, a paid order's detail", 0, paid, 1},
        {"never paid, the list with paid orders", 0, 0, 1},
        {"never paid, an unpaid order's detail", 0, unpaid, 0},
        {"paid before, a paid order's detail", 1, paid, 0},
        {"paid before, the list", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeHasPaid(c.storedHasPay);
        const std::size_t before = tokenLogins();
        bool read = false;
        if (c.order != 0) {
            resident.api().orderWithId(c.order, 0, [&](const std::optional<ZOPOrder>& order, const auto&) {
                read = order.has_value();
            });
        } else {
            resident.api().ordersWithTohome(std::nullopt, std::nullopt, 0,
                                            [&](const std::optional<std::vector<ZOPOrder>>& orders,
                                                const auto&) { read = orders && !orders->empty(); });
        }
        // Read, and every call the reading started answered.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return read && net::HttpTask::unanswered() == 0; }));
        EXPECT_EQ(tokenLogins(), before + c.tokenLogins);
        // The resident's record as the gateway has it (paid before) when it was read again.
        EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->has_pay,
                  c.tokenLogins != 0 ? 1 : c.storedHasPay);
    }
}

}  // namespace
