#pragma once
// The host the game uses when it runs in a desktop window: a stand-in for the phone's
// own services. Dates come from the local clock, the device id is made once at
// random and kept in the data folder, adverts and the feature view are corner
// notices that fade by themselves, videos and the store are placeholder pages shown
// through a HostPresenter, and "rate", "moreGames" and "Notification"
// are only logged. Nothing is ever bought: a confirmed store dialog only sends the
// "Purchase" message back, as the phone's store would after taking the payment.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/HostPresenter.h"

namespace eng {

class DesktopHost : public Host {
public:
    struct Product {
        std::string name;
        std::string price;  // as shown, "$1.99"
    };
    struct Config {
        bool offline = false;          // "getTime" answers -1, as a phone without network
        int androidVersion = 12;       // answer of "getAndroidVersion"
        int videoSeconds = 5;          // length of the rewarded-video countdown
        std::string receiver = "AndroidReceiver";  // scene object addressed by messages
        std::map<int, Product> products;            // product number -> pack shown in the store
        // Asked for a product missing from `products` (the game's catalogue, read
        // when the store opens); none means unknown.
        std::function<std::optional<Product>(int)> lookup;
    };

    explicit DesktopHost(Config config, std::shared_ptr<HostPresenter> presenter = nullptr);

    HostValue call(std::string_view method, const HostValue& arg) override;

    void setPresenter(std::shared_ptr<HostPresenter> presenter) { presenter_ = std::move(presenter); }
    const Config& config() const { return config_; }

    static constexpr const char* kDeviceIdFile = "device_id";
    // The id kept in the data folder, made and stored on first use.
    static std::string deviceId();

private:
    int today() const;
    void purchase(int product);

    Config config_;
    std::shared_ptr<HostPresenter> presenter_;
};

}  // namespace eng
