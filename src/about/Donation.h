#pragma once

// "Faire un don...": the donation page in the default browser.

#include "about/MakerSite.h"

#include <QUrl>
#include <functional>

namespace ombrelis::about {

using OpenUrlFunction = std::function<void(const QUrl&)>;

inline void OpenDonationPage(const OpenUrlFunction& openUrl)
{
    if (openUrl) {
        openUrl(DonationPage());
    }
}

} // namespace ombrelis::about
