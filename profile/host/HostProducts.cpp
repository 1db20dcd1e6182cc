/*
 * Builds the product map from the profile's catalogue, leaving out any pack the catalogue does not
 * have.
 */
#include "profile/host/HostProducts.h"

#include <cstdio>

#include "profile/constant/MyEnvironment.h"

std::map<int, eng::DesktopHost::Product> HostProducts::forDesktop(Corvel::Constant::MyEnvironment& environment) {
    std::map<int, eng::DesktopHost::Product> out;
    // The limit pack is reported to analytics as 5 dollars.
    out[0] = {"Energy limit +5, no adverts", "$5.00"};
    for (int n = 1; n <= 6; ++n) {
        const auto* pack = environment.getBuck(n);
        if (!pack) continue;
        char price[32];
        std::snprintf(price, sizeof price, "$%.2f", static_cast<double>(pack->cost));
        // Pack 1 does not promise an end to adverts, matching AndroidReceiver::credit, which
        // leaves them on for it.
        out[n] = {pack->tips + " diamonds" + (n == 1 ? "" : ", no adverts"), price};
    }
    return out;
}
