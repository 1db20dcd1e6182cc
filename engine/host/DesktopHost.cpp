/*
 * Answers the game's host calls by comparing the method name in one chain of tests, using the
 * clock, the data folder and an optional presenter. Methods that show something return at once;
 * results such as a finished video or a confirmed purchase come back later through the
 * HostMessages queue, addressed to the configured receiver. Without a presenter those methods only
 * log and no message follows. Wrong arguments and unknown names raise HostError.
 */
#include "engine/host/DesktopHost.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/host/HostMessages.h"

namespace eng {
namespace {

constexpr const char* kDesktopHostTag = "DesktopHost";

// Accepts exactly what makeId produces: 32 lowercase hexadecimal digits. Uppercase digits or a
// shortened file are rejected.
bool validId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Two 64-bit draws are printed as 16 zero-padded digits each, so the length is always 32 and the
// buffer needs 33 bytes with the terminator.
std::string makeId() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(gen()),
                  static_cast<unsigned long long>(gen()));
    return buf;
}

// Only the integer alternative is taken, with no conversion: a text "5", a truth value or a
// missing argument throws.
int intArg(std::string_view method, const HostValue& arg) {
    if (auto* v = std::get_if<int32_t>(&arg)) return *v;
    throw HostError("host method \"" + std::string(method) + "\" takes an integer, got " + describe(arg));
}

}  // namespace

DesktopHost::DesktopHost(Config config, std::shared_ptr<HostPresenter> presenter)
    : config_(std::move(config)), presenter_(std::move(presenter)) {}

// Reads the stored id and writes a new one only when that fails, so the id stays the same between
// runs as long as the file stays valid. Throws HostError when the new id cannot be stored, so an
// id that would be lost is not handed out.
std::string DesktopHost::deviceId() {
    const auto dir = Paths::dataDir();
    if (dir.empty()) {
        // No data folder: one id for the whole run, kept in memory.
        static const std::string kRunId = makeId();
        return kRunId;
    }
    auto path = dir / kDeviceIdFile;
    {
        std::ifstream in(path);
        std::string id;
        if (in >> id && validId(id)) return id;
        // A file that does not exist is the normal first run and passes silently; only one that
        // opened with bad content is worth a warning.
        if (in.is_open()) Log::warn(kDesktopHostTag, path.string() + " holds no valid device id; making a new one");
    }
    std::string id = makeId();
    // Written beside and renamed over, so a crash leaves the old file or the new one.
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << '\n';
        // Flushing first makes a failed write, such as on a full disk, visible to the check below.
        // The stream is closed at the end of this block, before the rename.
        out.flush();
        if (!out) throw HostError("cannot write the device id to " + tmp.string());
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) throw HostError("cannot store the device id at " + path.string() + ": " + ec.message());
    return id;
}

int DesktopHost::today() const {
    if (config_.offline) return -1;
    DateTime now = WallClock::current();
    // Packs the date into decimal digits, so 7 March 2024 gives 20240307 and later dates always
    // compare greater.
    return now.year * 10000 + now.month * 100 + now.day;
}

void DesktopHost::purchase(int product) {
    std::optional<Product> pack;
    // The configured table wins; the lookup is asked only for numbers the table lacks.
    if (auto it = config_.products.find(product); it != config_.products.end())
        pack = it->second;
    else if (config_.lookup)
        pack = config_.lookup(product);
    if (!pack) {
        Log::warn(kDesktopHostTag, "purchase of unknown product " + std::to_string(product) + " ignored");
        return;
    }
    if (!presenter_) {
        Log::info(kDesktopHostTag, "no window for the store; \"" + pack->name + "\" was not offered");
        return;
    }
    // The callback gets its own copy of the receiver and does not capture this, so it stays valid
    // if the dialog outlives the host.
    std::string receiver = config_.receiver;
    presenter_->showStoreDialog(pack->name, pack->price, [receiver, product] {
        HostMessages::post(receiver, "Purchase", std::to_string(product));
    });
}

HostValue DesktopHost::call(std::string_view method, const HostValue& arg) {
    if (method == "getTime") return static_cast<int32_t>(today());
    if (method == "getDeviceId") return deviceId();
    if (method == "getAndroidVersion") return static_cast<int32_t>(config_.androidVersion);
    if (method == "CanShowVideo") return presenter_ != nullptr;
    if (method == "ShowVideo") {
        // With no presenter onVideoCompleted is never posted, so a caller that waits for it should
        // ask CanShowVideo first.
        if (!presenter_) {
            Log::info(kDesktopHostTag, "no window for the rewarded video; nothing shown");
            return {};
        }
        std::string receiver = config_.receiver;
        presenter_->showCountdown("Rewarded video (stand-in)", config_.videoSeconds,
                                  [receiver] { HostMessages::post(receiver, "onVideoCompleted"); });
        return {};
    }
    if (method == "showAds" || method == "showExitAds" || method == "showFeatureview" ||
        method == "showFeatureviewRect") {
        // The title is also the key by which a placeholder is hidden and queried, so it must match
        // the texts in the hide branch and in isFullScreenSmallIsShowing.
        std::string title = method == "showAds" ? "Advert" : method == "showExitAds" ? "Exit advert" : "Feature view";
        // Called only for its check: a wrong argument type throws, while the value itself is not
        // used.
        if (method == "showFeatureviewRect") intArg(method, arg);
        if (presenter_)
            presenter_->showPlaceholder(title);
        else
            Log::info(kDesktopHostTag, std::string(method) + ": no window; nothing shown");
        return {};
    }
    if (method == "hideAds" || method == "hideExitAds" || method == "hideFeatureview") {
        std::string title = method == "hideAds" ? "Advert" : method == "hideExitAds" ? "Exit advert" : "Feature view";
        if (presenter_) presenter_->hidePlaceholder(title);
        return {};
    }
    if (method == "isFullScreenSmallIsShowing") return presenter_ && presenter_->placeholderShowing("Advert");
    if (method == "isFullScreenSmallIsReady") return presenter_ != nullptr;
    if (method == "purchase") {
        purchase(intArg(method, arg));
        return {};
    }
    if (method == "rate" || method == "moreGames" || method == "Notification" || method == "quit") {
        Log::info(kDesktopHostTag, std::string(method) + " " + describe(arg) + " (stand-in: nothing opens)");
        return {};
    }
    // An unknown name fails loudly, so a misspelt method is not mistaken for one that answers
    // nothing.
    throw HostError("desktop host has no method \"" + std::string(method) + "\"");
}

}  // namespace eng
