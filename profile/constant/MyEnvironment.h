#pragma once
// The player profile: currencies, energy, selections, settings, one-time flags,
// progress and the built-in catalogue, for the whole process. Every setter of a
// stored value writes its key at once; the engine's store takes it to disk at the
// end of the frame.
//
// Split by topic: MyEnvironment.cpp (construction, selections, settings, lookups),
// _energy.cpp (energy and its refill), _shop.cpp (buying and spending),
// _progress.cpp (scene, level, stars, unlocks, tutorial flags).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/WallClock.h"
#include "profile/constant/MulticastEvent.h"
#include "profile/info/Init.h"

class FileUtils;

namespace Corvel::Constant {

class MyEnvironment {
public:
    // The profile, made and fully constructed on first use.
    static MyEnvironment& GetInstance();
    // For tests: drops the profile so the next GetInstance builds it afresh.
    static void ResetForTests();

    static constexpr int kPowerSeconds = 300;  // one point of energy
    static constexpr int kPowerLimitStep = 5;
    static constexpr int kPowerLimitMax = 99;      // a raise happens only up to this limit
    static constexpr int kRefillPrice = 10;        // diamonds
    static constexpr int kCashCeiling = 999999;    // a coin pack credits only below this
    static constexpr int kMaxBoosters = 99;        // boosters held of one kind
    static constexpr int kLastGiftDiamonds = 500;  // the gift for finishing the last level
    static constexpr int kLastGiftCoins = 5000;

    // Fields, in the profile's declaration order. Plain data: screens read several
    // directly; the setters below carry the rules.
    bool yindaodaoju = true;
    bool rate = false;
    int level_record = 0;
    bool add_free = false;
    bool first_ads = true;
    bool other_week = false;
    int game_days = 0;
    bool first_got = false;
    int endless_top_meter = 0;
    bool notifacation = false;
    bool replay = false;
    bool voice = true;
    eng::DateTime power_date;
    float power_time = 0;
    int star = 0;
    bool high = false;

    MulticastEvent<int> onHandleAction;
    MulticastEvent<int> onSceneUnlock;
    MulticastEvent<int> onItemChange;
    MulticastEvent<> onBuy;
    MulticastEvent<int> onLevelChange;
    MulticastEvent<> onResourcesChange;
    MulticastEvent<int> onPowerTimeChange;
    MulticastEvent<Info::Character*> onCharacterChange;
    MulticastEvent<Info::Clothes*> onClothChange;
    MulticastEvent<int> onbuyDiamond;
    MulticastEvent<int> onbuyCash;
    MulticastEvent<> onbuyPower;

    bool endless = false;
    int scene = 1;
    int lv = 1;
    int character = 1;
    int prop = 0;
    int item = 1;
    int cloth = 1;
    int ads = 0;
    int invert = 1;
    std::optional<std::vector<int>> scene_lv;
    int power = 30;
    int diamond = 10;
    int cash = 1000;
    FileUtils* data = nullptr;
    std::unordered_map<std::string, Info::Record>* info = nullptr;
    int max_power = 10;
    std::unique_ptr<Info::Init> init;
    int lv_num = 10;
    std::array<int, 5> clothes{};
    bool freshman = true;
    std::optional<std::string> deviceId;
    std::optional<std::string> name;
    std::optional<std::string> id;
    bool yindao = true;
    bool firstVideoBonus = true;

    MulticastEvent<bool> onViedoInit;
    MulticastEvent<> onViedoBonus;
    MulticastEvent<bool> onVoiceChange;

    // Balances (Cash, Diamond): store, write the key, raise onResourcesChange.
    int Cash() const { return cash; }
    void setCash(int v);
    int Diamond() const { return diamond; }
    void setDiamond(int v);

    // Energy.
    int Power() const { return power; }
    void setPower(int value);
    int Max_power() const { return max_power; }
    void setMax_power(int v);
    float Power_time() const { return power_time; }
    void setPower_time(float t);
    const eng::DateTime& Power_date() const { return power_date; }
    bool AddFree() const { return add_free; }
    void ChangeAddFree();
    void initPowerTime();
    bool buyPower();
    bool canRaiseMaxPower() const { return max_power + kPowerLimitStep <= kPowerLimitMax; }
    // The energy-limit product: adverts off, the limit raised when it can rise,
    // analytics and onbuyPower always. True when the limit rose.
    bool buyMaxPower();

    // Progress.
    int Star() const { return star; }
    void setStar(int v);
    int Endless_Meter() const { return endless_top_meter; }
    void setEndless_Meter(int v);
    int Level_record() const { return level_record; }
    void setLevel_record(int v);
    int Scene() const { return scene; }
    void setScene(int v);
    int Lv() const { return lv; }
    void setLv(int v);
    int nLevel() const { return (scene - 1) * 10 + lv; }
    bool Freshman() const { return freshman; }
    Info::Level* nextLv();
    void unlock();
    void unlockScene();
    void NoviceguidanceFinish();
    void yindaojiesu();
    void Yindaodaoju();

    // Selections and settings.
    int Character() const { return character; }
    void setCharacter(int v);
    int Cloth() const { return cloth; }
    void setCloth(int v);
    int Item() const { return item; }
    void setItem(int v);
    const std::array<int, 5>& Clothes() const { return clothes; }
    bool Voice() const { return voice; }
    void setVoice(bool v);
    bool Notifacation() const { return notifacation; }
    void setNotifacation(bool v);
    bool Replay() const { return replay; }
    void setReplay(bool v);
    int Invert() const { return invert; }
    void setInvert(int v);
    const std::optional<std::string>& ID() const { return id; }
    void setID(const std::string& v);
    const std::optional<std::string>& Name() const { return name; }
    void setName(const std::string& v);
    const std::optional<std::string>& DeviceID() const { return deviceId; }
    bool High() const { return high; }
    int Prop() const { return prop; }
    void setProp(int v) { prop = v; }
    const std::vector<int>& Scene_lv();
    void Rate();
    bool getHigh();
    void getDeviceId();
    template <typename Response>
    void refreshRank(const Response&) {}

    // Buying and spending. False means the balance was short (or, for a booster or a
    // coin pack, the stack or balance is full: see boostersFull, coinsFull) and
    // nothing changed.
    bool buyLevel(Info::Level& l);
    bool buyItem(int num);
    bool buyResurrection(int n);
    bool buyScene(Info::Scene& s);
    bool buyCharacter(Info::Character& c);
    bool buyCloth(Info::Clothes& c);
    bool buyCoin(Info::Coin& b);
    // A diamond pack bought with real money: always credited, up to what the balance
    // can hold, with its analytics and onbuyDiamond.
    bool buyDiamond(Info::Buck& b);
    void getVideoBonus();
    void VideoInit(bool t);
    bool boostersFull(int num);
    bool coinsFull(const Info::Coin& b) const { return cash + b.coin >= kCashCeiling; }

    // What the game asked the host for. Stored, so that a purchase the host completes
    // after a restart still finds its request; a message from the host is credited
    // only against one (AndroidReceiver).
    void notePurchaseAsked(int product);
    bool takePurchaseAsked(int product);  // true, and one request fewer, when one waits
    int purchasesAsked(int product) const;
    void noteVideoAsked();
    bool takeVideoAsked();

    // The gift for finishing the last level, paid once per profile: true when it was
    // paid now, false when it had been paid before.
    bool payLastLevelGift();

    // Lookups into the catalogue: the record under the built key when it is of the
    // asked kind, else null.
    Info::Item* getItem(int num);
    Info::Level* getCurrentLevel();
    Info::Level* getLevel(const std::string& key);
    Info::Level* getLevel(int l, int s);
    Info::Scene* getScene(int s);
    Info::Scene* getScene(const std::string& key);
    Info::Character* getCharactor(int num);
    Info::Clothes* getCloth(int c, int num);
    Info::Coin* getCoin(int num);
    Info::Buck* getBuck(int num);
    Info::DateAward* getAward(int num);
    Info::Tips* getTips(int num);
    Info::Achievement* getAchievement(int num);

    // The day key of the daily reward's claim for a host date yyyymmdd.
    static std::string firstGotKey(int date);
    // The day key of the day's first video bonus: a key of its own, so that the
    // daily reward and the video bonus never take each other's place.
    static std::string firstVideoKey(int date);

private:
    MyEnvironment() = default;
    void construct();
    void writePowerDate();
    template <typename T>
    T* lookup(const std::string& key);
};

}  // namespace Corvel::Constant
