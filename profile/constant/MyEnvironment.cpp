/*
 * Builds the profile by laying stored values over defaults, then keeps memory, the store and
 * listeners in step. Setters update a field and write its key, and those for selections and voice
 * also raise an event; character, cloth and the clothes array are tied, because setCharacter goes
 * through setCloth. Lookups build a string key and fetch a typed record from the catalogue map
 * owned by init. During construction data must be set before the first read, and info before a
 * lookup can find anything.
 */
#include "profile/constant/MyEnvironment.h"

#include <exception>

#include "engine/Log.h"
#include "engine/host/Host.h"
#include "framework/Dev.h"
#include "persistence/FileUtils.h"
#include "profile/host/testAndroid.h"
#include "profile/host/SysInfoManager.h"

namespace Corvel::Constant {
namespace {

constexpr const char* kMyEnvironmentTag = "MyEnvironment";

MyEnvironment*& environmentSlot() {
    static MyEnvironment* instance = nullptr;
    return instance;
}

// A stored number that must lie in [lo, hi]; outside it counts as fallback.
int inRange(const char* key, int value, int lo, int hi, int fallback) {
    // Both bounds are inclusive. The fallback is returned but not written here: a stored outfit of
    // 7 in the range 1-3 is used as 1 while its key keeps 7.
    if (value >= lo && value <= hi) return value;
    Dev::Log::E(std::string("MyEnvironment: key \"") + key + "\" holds " + std::to_string(value) + ", outside " +
                std::to_string(lo) + "-" + std::to_string(hi) + "; using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

MyEnvironment& MyEnvironment::GetInstance() {
    MyEnvironment*& s = environmentSlot();
    if (!s) {
        // Set only once construction has finished, so a failure leaves no half-made
        // profile behind and the next call starts again.
        std::unique_ptr<MyEnvironment> fresh(new MyEnvironment());
        fresh->construct();
        s = fresh.release();
    }
    return *s;
}

// References to the profile and record pointers taken from its catalogue dangle after this,
// including those cached by MyAchievement.
void MyEnvironment::ResetForTests() {
    delete environmentSlot();
    environmentSlot() = nullptr;
}

namespace {

// Splits a yyyymmdd number without zero padding: last four digits of 0305 give 305 / 100 = 3 and
// 305 % 100 = 5, so the key ends in "-3-5". Padding them would miss keys already stored.
std::string DayKey(const char* prefix, int t) {
    return prefix + std::to_string(t / 10000) + "-" + std::to_string((t % 10000) / 100) + "-" + std::to_string(t % 100);
}

}  // namespace

std::string MyEnvironment::firstGotKey(int t) { return DayKey("first_got", t); }

std::string MyEnvironment::firstVideoKey(int t) { return DayKey("first_video", t); }

void MyEnvironment::construct() {
    // 1. Values when made are the member initialisers; clothes starts as five zeros.
    clothes = {0, 0, 0, 0, 0};
    // 2.
    data = &FileUtils::getInstance();
    FileUtils& file = *data;
    // 3. A host that cannot give the date at all counts as offline.
    int t = -1;
    try {
        t = testAndroid::getServerTime();
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
    if (t < 0) firstVideoBonus = false;
    // A claim of the daily reward leaves the video bonus alone; a "1" under the
    // claim key is how older builds marked the video bonus.
    else if (file.ReadFile(firstVideoKey(t)) || file.ReadFile(firstGotKey(t)) == "1") firstVideoBonus = false;
    // 4.-6.
    other_week = file.ReadFile("other_week").has_value();
    // The key's presence is the flag and its content is not examined; add_free, Novice and yindao
    // work the same way.
    if (file.ReadFile("rate")) rate = true;
    if (auto v = file.TryReadInt("level_record")) level_record = *v;
    // 7.
    for (int c = 1; c <= 4; ++c) {
        // All outfits are loaded before the character number is applied, because setCharacter
        // writes clothes[character] back to the store; with the array still at zero it would
        // overwrite the saved outfit with 0.
        clothes[c] = 1;
        if (auto v = file.TryReadInt("jilu:clothes_" + std::to_string(c)))
            clothes[c] = inRange(("jilu:clothes_" + std::to_string(c)).c_str(), *v, 1, 3, 1);
    }
    // 8.
    if (auto v = file.TryReadInt("daojujilu")) item = inRange("daojujilu", *v, 1, 4, 1);
    // 9. The setter writes both keys again; nothing has subscribed yet.
    if (auto v = file.TryReadInt("character_num")) setCharacter(inRange("character_num", *v, 1, 4, 1));
    else cloth = clothes[character];
    // 10., 11.
    if (file.ReadFile("yindaodaoju")) yindaodaoju = false;
    yindao = !file.ReadFile("yindao").has_value();
    // 12.
    init = std::make_unique<Info::Init>();
    // Points into the map inside init, so it is valid only as long as init lives.
    info = &init->hash;
    // 13.-17.
    first_ads = true;
    id = file.ReadFile("obj_id");
    add_free = file.ReadFile("add_free").has_value();
    eng::Log::info(kMyEnvironmentTag, "id" + id.value_or(""));
    name = file.ReadFile("name");
    // 18.-20.
    power = 30;
    getDeviceId();
    max_power = 10;
    diamond = 10;
    cash = 1000;
    // 21.-32.
    if (auto v = file.TryReadInt("Scene_Num")) scene = inRange("Scene_Num", *v, 1, 4, 1);
    // Both power and max_power must be loaded before initPowerTime runs last, as it adds the
    // points earned while away. With 12 points, a limit of 15 and 700 s passed, floor(700 / 300) =
    // 2 gives 14.
    if (auto v = file.TryReadInt("power")) power = *v;
    if (auto v = file.TryReadInt("endless_top_meter")) endless_top_meter = *v;
    if (auto v = file.TryReadInt("star_num")) star = *v;
    freshman = !file.ReadFile("Novice").has_value();
    if (auto v = file.TryReadInt("max_power")) max_power = *v;
    if (auto v = file.TryReadInt("cash")) cash = *v;
    if (auto v = file.TryReadInt("diamond")) diamond = *v;
    if (auto v = file.TryReadBool("voice")) voice = *v;
    if (auto v = file.TryReadInt("invert")) invert = *v;
    if (auto v = file.TryReadBool("notifacation")) notifacation = *v;
    if (auto v = file.TryReadBool("replay")) replay = *v;
    // 33.
    initPowerTime();
}

// A host failure is logged and leaves the id empty, so construction carries on without one.
void MyEnvironment::getDeviceId() {
    try {
        deviceId = eng::Host::callString("getDeviceId");
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
        deviceId.reset();
    }
}

// Asks the system and caches the answer; High() returns false until this has run.
bool MyEnvironment::getHigh() {
    high = SysInfoManager::SysLevelHigh();
    return high;
}

void MyEnvironment::Rate() {
    rate = true;
    data->WriteFile("rate", true);
}

const std::vector<int>& MyEnvironment::Scene_lv() {
    // Made on first request as six entries of 9, then kept for later calls.
    if (!scene_lv) scene_lv = std::vector<int>(6, 9);
    return *scene_lv;
}

// v indexes the five-element clothes array unchecked, so callers pass 1-4. The character is set
// first because setCloth files the outfit under it. Choosing 3 with clothes[3] = 2 writes 2 to
// "jilu:clothes_3", raises onClothChange, then onCharacterChange.
void MyEnvironment::setCharacter(int v) {
    character = v;
    data->WriteFile("character_num", v);
    setCloth(clothes[static_cast<size_t>(character)]);
    onCharacterChange.raise(getCharactor(v));
}

void MyEnvironment::setCloth(int v) {
    cloth = v;
    clothes[static_cast<size_t>(character)] = v;
    data->WriteFile("jilu:clothes_" + std::to_string(character), v);
    onClothChange.raise(getCloth(character, v));
}

void MyEnvironment::setItem(int v) {
    // Listeners run while item still holds the old selection, so they must take the new one from
    // the argument. If one throws, neither the field nor the key changes.
    onItemChange.raise(v);
    item = v;
    data->WriteFile("daojujilu", v);
}

void MyEnvironment::setVoice(bool v) {
    // Set before the raise, so a listener that reads Voice() sees the new value.
    voice = v;
    onVoiceChange.raise(v);
    data->WriteFile("voice", v);
}

void MyEnvironment::setNotifacation(bool v) {
    notifacation = v;
    testAndroid::Notification(v);
    data->WriteFile("notifacation", v);
}

void MyEnvironment::setReplay(bool v) {
    replay = v;
    data->WriteFile("replay", v);
}

void MyEnvironment::setInvert(int v) {
    invert = v;
    data->WriteFile("invert", v);
}

void MyEnvironment::setID(const std::string& v) {
    id = v;
    data->WriteFile("obj_id", v);
}

void MyEnvironment::setName(const std::string& v) {
    name = v;
    data->WriteFile("name", v);
}

template <typename T>
T* MyEnvironment::lookup(const std::string& key) {
    // Reached during construction, when setCharacter looks up records before the catalogue exists;
    // the events then carry null, with nobody subscribed.
    if (!info) return nullptr;
    auto it = info->find(key);
    // The result points at the record inside the map, so changes made through it are seen by later
    // lookups. Callers must not delete it.
    return it == info->end() ? nullptr : std::get_if<T>(&it->second);
}

Info::Item* MyEnvironment::getItem(int num) { return lookup<Info::Item>("item0" + std::to_string(num)); }

Info::Level* MyEnvironment::getCurrentLevel() { return getLevel(lv, scene); }

Info::Level* MyEnvironment::getLevel(const std::string& key) { return lookup<Info::Level>(key); }

Info::Level* MyEnvironment::getLevel(int l, int s) {
    // The key puts the scene first although the parameters put the level first: getLevel(7, 2)
    // finds "level_2_7".
    return lookup<Info::Level>("level_" + std::to_string(s) + "_" + std::to_string(l));
}

Info::Scene* MyEnvironment::getScene(int s) { return lookup<Info::Scene>("scene_" + std::to_string(s)); }

Info::Scene* MyEnvironment::getScene(const std::string& key) { return lookup<Info::Scene>(key); }

Info::Character* MyEnvironment::getCharactor(int num) {
    return lookup<Info::Character>("char_" + std::to_string(num));
}

Info::Clothes* MyEnvironment::getCloth(int c, int num) {
    return lookup<Info::Clothes>("cloth_" + std::to_string(c) + "_" + std::to_string(num));
}

Info::Coin* MyEnvironment::getCoin(int num) { return lookup<Info::Coin>("coin" + std::to_string(num)); }

// Buck records are filed under "diamond" keys, not under their type's name.
Info::Buck* MyEnvironment::getBuck(int num) { return lookup<Info::Buck>("diamond" + std::to_string(num)); }

Info::DateAward* MyEnvironment::getAward(int num) {
    return lookup<Info::DateAward>("date_award_" + std::to_string(num));
}

Info::Tips* MyEnvironment::getTips(int num) { return lookup<Info::Tips>("Tip_" + std::to_string(num)); }

Info::Achievement* MyEnvironment::getAchievement(int num) {
    // Numbers below 10 are padded to two digits: 7 gives "achievement07" and 12 gives
    // "achievement12".
    return lookup<Info::Achievement>(num > 9 ? "achievement" + std::to_string(num)
                                             : "achievement0" + std::to_string(num));
}

}  // namespace Corvel::Constant
