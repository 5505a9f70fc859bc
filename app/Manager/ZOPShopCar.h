#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ZOPPartner;
class ZOPPoi;
class ZOPShopCarPartner;
class ZOPShopCarTeam;
class ZOPTeam;

inline constexpr const char* kZOPShopCarChangeNotify = "ZOPShopCarChangeNotify";

// The in-memory cart, one per process: per shop, the items the resident collected. Adding
// goes through ordered checks that tell the resident why an item cannot go in; every change is broadcast as
// "ZOPShopCarChangeNotify" on the next loop turn.
class ZOPShopCar {
  public:
    using Entries = std::map<std::int64_t, std::shared_ptr<ZOPShopCarPartner>>;

    ZOPShopCar() = default;
    ZOPShopCar(const ZOPShopCar&) = delete;
    ZOPShopCar& operator=(const ZOPShopCar&) = delete;
    // Lines that screens still hold no longer belong to a cart.
    ~ZOPShopCar();

    Entries& shopCarPartners() { return shopCarPartners_; }
    const Entries& shopCarPartners() const { return shopCarPartners_; }

    // Units over all entries, and lines over all entries.
    std::int64_t quantity() const;
    std::int64_t teamCount() const;

    // Whether one more unit of the item may go into the cart; when not, the reason has been shown.
    bool canAddTeam(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner);
    // Adds one unit when the checks pass.
    void addTeam(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner);

    // Removal steps for a line that reached 0: it leaves its entry, and the entry leaves the cart when empty.
    // Only the line stored in the cart is removed, never another line of the same item.
    void updateShopCarTeam(const ZOPShopCarTeam& line);
    void updateShopCarPartner(const ZOPShopCarPartner& entry);
    // Removes a shop's entry (after its order was placed) / every entry; both post the change.
    void removeShopCarPartner(const ZOPShopCarPartner& entry);
    void dropShopCar();
    // Takes over the entries of the shops that this cart lacks from `other`, which is left with the rest.
    void takeEntriesOf(ZOPShopCar& other);

    // Units of the item in the cart, 0 when absent.
    std::int64_t teamQuantityWithTeam(const ZOPTeam& team) const;

    // Brings the flash-sale shop's entry in line with a new delivery point: inside the courier area, goods
    // that cannot go by courier leave the cart after the resident agrees. `checkBlock` learns whether the
    // switch may go ahead.
    void checkVuzExpressWithPoi(const ZOPPoi& poi, std::function<void(bool)> checkBlock);

    // Posts "ZOPShopCarChangeNotify" on the next loop turn, with the line (kept alive until then) as object,
    // or with none.
    static void postChange(const ZOPShopCarTeam* line);

  private:
    struct Refusal {
        bool isError;
        std::string text;
    };
    std::optional<Refusal> refusalForAdding(const ZOPTeam& team, const ZOPPartner& partner) const;
    static void detachLines(const ZOPShopCarPartner& entry);

    Entries shopCarPartners_;
};
