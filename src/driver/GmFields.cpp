/*
 * Builds a table that pairs each listed GameManager field name with a getter and a setter working
 * in JSON. entry() makes one row from a member pointer, gmFields() holds the rows and
 * findGmField() searches them by name.
 */
#include "driver/GmFields.h"

#include "core/GameManager.h"
#include "eng/core/field_codec.h"

namespace driver {

namespace {
// V is deduced from the member pointer and picks the matching FieldCodec. The lambdas keep just
// the member pointer and ask for GameManager::Instance() on each call, so a row holds no pointer
// to the manager.
template <class V> GmField entry(const char* name, V GameManager::*member) {
    return {name, [member] { return eng::FieldCodec<V>::toJson(GameManager::Instance().*member); },
            [member](const nlohmann::json& j) {
                eng::FieldCodec<V>::fromJson(j, GameManager::Instance().*member, {});
            }};
}
} // namespace

const std::vector<GmField>& gmFields() {
    static const std::vector<GmField> fields = {
        entry("is_old_position", &GameManager::is_old_position),
        entry("Close", &GameManager::Close),
        entry("flag", &GameManager::flag),
        entry("Done", &GameManager::Done),
        entry("fg", &GameManager::fg),
        entry("ctr", &GameManager::ctr),
        entry("ctr2", &GameManager::ctr2),
        entry("coinsCtr", &GameManager::coinsCtr),
        entry("NumOfCoins", &GameManager::NumOfCoins),
        entry("_TotalEarnCoin", &GameManager::_TotalEarnCoin),
        entry("count", &GameManager::count),
        entry("NoOfPiles", &GameManager::NoOfPiles),
        entry("FingerOnCloth", &GameManager::FingerOnCloth),
        entry("swipeRight", &GameManager::swipeRight),
        entry("swipeLeft", &GameManager::swipeLeft),
        entry("swipeUp", &GameManager::swipeUp),
        entry("wrongDet", &GameManager::wrongDet),
        entry("mybool", &GameManager::mybool),
        entry("CoinCounter", &GameManager::CoinCounter),
        entry("OpenShopfg", &GameManager::OpenShopfg),
    };
    return fields;
}

// The match is exact and case-sensitive. The pointer stays good for later use because the table is
// static and const.
const GmField* findGmField(std::string_view name) {
    for (auto& f : gmFields())
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace driver
