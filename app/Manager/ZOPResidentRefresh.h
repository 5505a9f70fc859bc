#pragma once

// The stored resident follows what the gateway knows of them. A paid order changes that (the free first
// delivery of the flash-sale shop ends with the first paid order, whichever shop, form or pay method it came
// by), so every payment the wallet or WeChat Pay reports as made asks the gateway for the resident afresh;
// the screens that show the resident's offers follow the stored user's sign-in notice.
class ZOPResidentRefresh {
  public:
    // After a payment reported as made: "zop.u.tokenLogin" when somebody is signed in, which stores the
    // refreshed user; nothing otherwise.
    static void afterPayment();
};
