/*
 * Turns a purchase status into its reply word by searching a small table.
 */
#include "platform/services/store.hpp"

#include <array>
#include <utility>

namespace pelg::services {

namespace {
constexpr std::array<std::pair<PurchaseStatus, std::string_view>, 5> kNames{{
    {PurchaseStatus::purchased, "purchased"},
    {PurchaseStatus::cancelled, "cancelled"},
    {PurchaseStatus::failed, "failed"},
    {PurchaseStatus::unavailable, "unavailable"},
    {PurchaseStatus::unknown_product, "unknown_product"},
}};
}  // namespace

std::string_view purchase_status_name(PurchaseStatus status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    // Reached only by a value without a table row, which then reads as a failed purchase.
    return "failed";
}

}  // namespace pelg::services
