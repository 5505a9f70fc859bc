/*
 * Writes the demo openid and nickname onto the user with the resident's mobile number, who must
 * already be stored.
 */
#include "gateway/lib/DemoWeChat.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"

#include <string>

namespace gw {

void DemoWeChat::seed(Database& db) {
    db.run("UPDATE users SET openid_app = ?, nickname = ? WHERE mobile = ?",
           {std::string(openId), std::string(nickname), std::string(DemoData::residentMobile)});
}

}  // namespace gw
