#pragma once
// The platform store: consumable products bought with real money (Android only).
//
// Replies (service "store"):
//   type "purchase": data "purchase" (the index for `purchase_details`), "status" (a
//                    `PurchaseStatus` name) and "product" (the product id);
//   type "consume":  data "product" and "consumed" (1 when a bought unit was used up, else 0).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelg::services {

inline constexpr std::string_view kStoreService = "store";

enum class PurchaseStatus { purchased, cancelled, failed, unavailable, unknown_product };

// "purchased", "cancelled", "failed", "unavailable", "unknown_product".
std::string_view purchase_status_name(PurchaseStatus status);

struct StoreProduct {
    std::string id;     // "pelgarune_jewel01"
    std::string title;  // "1.000 Jewels"
    std::string type;   // "Consumable"
};

struct Purchase {
    PurchaseStatus status = PurchaseStatus::failed;
    std::string product;
};

class Store {
public:
    virtual ~Store() = default;

    // Makes the products known to the store; the store only sells registered products.
    virtual void register_products(const std::vector<StoreProduct>& products) = 0;
    // Whether the store can take purchases now.
    virtual bool available() = 0;
    // Asks to buy one unit; answered by a "purchase" reply. Returns the request id.
    virtual int purchase(std::string_view product, std::string_view payload) = 0;
    // Asks to use up one bought unit; answered by a "consume" reply. Returns the request id.
    virtual int consume(std::string_view product) = 0;
    // The details of the purchase a "purchase" reply names by its index; none for an unknown index.
    virtual std::optional<Purchase> purchase_details(int index) = 0;
    // The products bought and not yet used up, one entry per unit, as the store knows them now
    // (a purchase of an earlier run whose consume never came back included).
    virtual std::vector<std::string> unconsumed() = 0;
};

}  // namespace pelg::services
