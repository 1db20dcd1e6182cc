// Buying and spending with coins and diamonds.
#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/CorvelZendal.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"

namespace Corvel::Constant {
namespace {

constexpr const char* kMyEnvironmentShopTag = "MyEnvironment";
constexpr const char* kVideoAskedKey = "video_asked";
constexpr const char* kLastGiftKey = "last_level_gift";

std::string purchaseAskedKey(int product) {
    return "purchase_asked_" + std::to_string(product);
}

}  // namespace

// Takes the new balance, not a change to it, and does no range check: callers test the price
// first. The balance is stored before listeners are told.
void MyEnvironment::setCash(int v) {
    cash = v;
    data->WriteFile("cash", v);
    onResourcesChange.raise();
}

void MyEnvironment::setDiamond(int v) {
    diamond = v;
    data->WriteFile("diamond", v);
    onResourcesChange.raise();
}

bool MyEnvironment::buyLevel(Info::Level& l) {
    if (diamond < l.cost) return false;
    CorvelZendal::Bucks_Consume(game_days, level_record, "buyLevel", l.cost);
    setDiamond(diamond - l.cost);
    l.have = 1;
    l.save();
    return true;
}

// Every refusal comes before the first charge, so a false result leaves balances and stock
// untouched. Both prices are taken; a price of 0 passes its check and changes nothing.
bool MyEnvironment::buyItem(int num) {
    Info::Item* it = getItem(num);
    if (!it) {
        eng::Log::error(kMyEnvironmentShopTag, "buyItem: no booster " + std::to_string(num));
        return false;
    }
    if (cash < it->item_coin) return false;
    if (diamond < it->item_diamond) return false;
    // A full stack cannot take one more: nothing is sold.
    if (boostersFull(num)) return false;
    setDiamond(diamond - it->item_diamond);
    setCash(cash - it->item_coin);
    CorvelZendal::Coins_Consume(game_days, level_record, "buyItem " + it->item_name, it->item_coin);
    auto& achievement = MyAchievement::GetInstance();
    achievement.setBuy_item_times(achievement.Buy_item_times() + 1);
    it->count += 1;
    it->save();
    return true;
}

bool MyEnvironment::buyResurrection(int n) {
    if (n <= 1) {
        if (cash < 100) return false;
        setCash(cash - 100);
        CorvelZendal::Coins_Consume(game_days, level_record, "Revive", 100);
    } else {
        // From the second revive on, the price is in diamonds and grows by 5 up to 50: n = 2 costs
        // 5, n = 3 costs 10, n = 11 reaches 50 and n = 20 still costs 50.
        int k = std::min(50, 5 * n - 5);
        if (diamond < k) return false;
        setDiamond(diamond - k);
        CorvelZendal::Bucks_Consume(game_days, level_record, "Revive", k);
    }
    auto& achievement = MyAchievement::GetInstance();
    achievement.setRevive_times(achievement.Revive_times() + 1);
    return true;
}

bool MyEnvironment::buyScene(Info::Scene& s) {
    if (diamond < s.cost_diamond) return false;
    s.have = 1;
    s.save();
    // The first level is opened along with the scene, because unlock() only opens the level after
    // the current one and so could not give the scene a starting point.
    if (Info::Level* first = getLevel(1, s.num)) {
        first->have = 1;
        first->save();
    }
    setDiamond(diamond - s.cost_diamond);
    return true;
}

// A character may cost both currencies. Both balances are checked before either is charged, so a
// shortage of one never takes the other.
bool MyEnvironment::buyCharacter(Info::Character& c) {
    if (diamond < c.char_diamond || cash < c.char_coin) return false;
    setDiamond(diamond - c.char_diamond);
    // A currency the character does not cost is left out of analytics, so no purchase of 0 is
    // reported.
    if (c.char_diamond != 0)
        CorvelZendal::Bucks_Consume(game_days, level_record, "buyCharacter " + c.name, c.char_diamond);
    setCash(cash - c.char_coin);
    if (c.char_coin != 0) CorvelZendal::Coins_Consume(game_days, level_record, "buyCharacter " + c.name, c.char_coin);
    c.have = 1;
    c.save();
    ZendalLogger::Instance().Char_Purchase(game_days, c.name);
    auto& achievement = MyAchievement::GetInstance();
    achievement.setBuy_character_times(achievement.Buy_character_times() + 1);
    onBuy.raise();
    return true;
}

// Like buyCharacter, this checks both balances before charging, and raises onBuy last, once the
// ownership is saved and the counter raised.
bool MyEnvironment::buyCloth(Info::Clothes& c) {
    if (diamond < c.item_diamond || cash < c.item_coin) return false;
    setDiamond(diamond - c.item_diamond);
    setCash(cash - c.item_coin);
    CorvelZendal::Coins_Consume(game_days, level_record, "buyCloth " + c.item_name, c.item_coin);
    ZendalLogger::Instance().Cloth_Purchase(game_days, c.item_name);
    c.have = 1;
    c.save();
    auto& achievement = MyAchievement::GetInstance();
    achievement.setBuy_cloth_times(achievement.Buy_cloth_times() + 1);
    onBuy.raise();
    return true;
}

bool MyEnvironment::buyCoin(Info::Coin& b) {
    if (diamond < b.cost_diamond) return false;
    // A pack that would reach the coin ceiling cannot be delivered: nothing is sold.
    if (coinsFull(b)) return false;
    setCash(cash + b.coin);
    ZendalLogger::Instance().Coins_Out("buy", b.coin);
    // At this point the coins are in but the diamonds are not yet taken, so a listener that reads
    // the diamond balance sees the amount before the purchase.
    onbuyCash.raise(b.coin);
    CorvelZendal::Bucks_Consume(game_days, level_record, "buyCoins", b.cost_diamond);
    CorvelZendal::Coins_Purchased(game_days, level_record, std::to_string(b.coin), b.cost_diamond);
    setDiamond(diamond - b.cost_diamond);
    return true;
}

bool MyEnvironment::buyDiamond(Info::Buck& b) {
    // Paid with real money, so never dropped: the balance only stops where the
    // stored number ends.
    const long long sum = static_cast<long long>(diamond) + b.diamond;
    // The sum is held in 64 bits because adding in int could overflow before the comparison. With
    // 10 left below INT_MAX, a pack of 100 sets the balance to INT_MAX.
    if (sum > INT_MAX)
        eng::Log::warn(kMyEnvironmentShopTag, "diamond pack " + b.key + " credited up to " + std::to_string(INT_MAX));
    setDiamond(static_cast<int>(std::min<long long>(sum, INT_MAX)));
    // Analytics and the event carry the pack's full size, even when the balance was cut at
    // INT_MAX.
    ZendalLogger::Instance().Bucks_Out("buy", b.diamond);
    CorvelZendal::Bucks_Purchased(game_days, level_record, std::to_string(b.diamond), b.cost);
    ZendalLogger::Instance().Dollar_Recharge(b.cost, "BuyDiamond");
    onbuyDiamond.raise(b.diamond);
    return true;
}

// The first bonus pays 2 diamonds and later ones 1, for as long as firstVideoBonus stays false.
// The flag is cleared in memory even when the day cannot be stored.
void MyEnvironment::getVideoBonus() {
    if (firstVideoBonus) {
        setDiamond(diamond + 2);
        onbuyDiamond.raise(2);
        firstVideoBonus = false;
        int t = testAndroid::getServerTime();
        if (t >= 0) data->WriteFile(firstVideoKey(t), 1);  // offline there is no day to mark
    } else {
        setDiamond(diamond + 1);
        onbuyDiamond.raise(1);
    }
    onViedoBonus.raise();
}

void MyEnvironment::VideoInit(bool t) { onViedoInit.raise(t); }

// An unknown booster number counts as not full, so a false result does not prove that the booster
// exists; buyItem looks it up first.
bool MyEnvironment::boostersFull(int num) {
    Info::Item* it = getItem(num);
    return it && it->count >= kMaxBoosters;
}

// A missing, unreadable or negative stored count reads as 0, so the callers never see less than
// that.
int MyEnvironment::purchasesAsked(int product) const {
    return std::max(0, data->TryReadInt(purchaseAskedKey(product)).value_or(0));
}

// This is a count and not a flag, so two requests for the same product can each be credited. It is
// kept in storage, apart from this object's lifetime.
void MyEnvironment::notePurchaseAsked(int product) {
    data->WriteFile(purchaseAskedKey(product), purchasesAsked(product) + 1);
}

// Uses up one request: a count of 2 becomes 1, and the last one removes the key, which
// purchasesAsked reads as 0. False means that nothing was waiting and nothing changed.
bool MyEnvironment::takePurchaseAsked(int product) {
    const int waiting = purchasesAsked(product);
    if (waiting <= 0) return false;
    if (waiting == 1)
        data->DeleteFile(purchaseAskedKey(product));
    else
        data->WriteFile(purchaseAskedKey(product), waiting - 1);
    return true;
}

// One video plays at a time: asking again while one is out still pays one reward.
void MyEnvironment::noteVideoAsked() {
    data->WriteFile(kVideoAskedKey, true);
}

// Removing the mark is what makes one request pay once: a second completion finds no mark and gets
// false.
bool MyEnvironment::takeVideoAsked() {
    if (!data->TryReadBool(kVideoAskedKey).value_or(false)) return false;
    data->DeleteFile(kVideoAskedKey);
    return true;
}

bool MyEnvironment::payLastLevelGift() {
    if (data->TryReadBool(kLastGiftKey).value_or(false)) return false;
    // The mark is written before the payout, so an interruption between the two can lose the gift
    // but cannot pay it twice.
    data->WriteFile(kLastGiftKey, true);
    setDiamond(diamond + kLastGiftDiamonds);
    setCash(cash + kLastGiftCoins);
    return true;
}

}  // namespace Corvel::Constant
