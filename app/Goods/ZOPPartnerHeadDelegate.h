#pragma once

class ZOPPartnerHeaderView;

// Told when the resident asks where the shop of a shop header is (its distance, address or arrow).
class ZOPPartnerHeadDelegate {
  public:
    virtual ~ZOPPartnerHeadDelegate() = default;
    // Optional: a delegate that does not answer it is not told.
    virtual void partnerLocation(ZOPPartnerHeaderView& /*header*/) {}
};
