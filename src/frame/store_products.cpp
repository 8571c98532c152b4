/*
 * Holds the fixed list of jewel packs, built on the first call and shared by reference with every
 * caller after that.
 */
#include "frame/store_products.hpp"

namespace pelg {

const std::vector<services::StoreProduct>& jewel_packs() {
    static const std::vector<services::StoreProduct> packs{
        {"pelgarune_jewel01", "1.000 Jewels", "Consumable"},
        {"pelgarune_jewel02", "2.500 Jewels", "Consumable"},
        {"pelgarune_jewel03", "5.000 Jewels", "Consumable"},
        {"pelgarune_jewel04", "9.999 Jewels", "Consumable"},
    };
    return packs;
}

}  // namespace pelg
