#pragma once

// The maker's web site: its home page, the version file and the donation page.

#include <QString>
#include <QUrl>

namespace ombrelis::about {

// The one place that names the maker's site.
inline constexpr char16_t kMakerSite[] = u"https://ombrelis.fr/";

// The donation page of the payment service.
inline constexpr char16_t kDonationAddress[] =
    u"https://www.paypal.com/donate/?hosted_button_id=OMBRELIS2024";

inline QUrl MakerHomePage()
{
    return QUrl(QString::fromUtf16(kMakerSite));
}

inline QUrl VersionFileAddress()
{
    return MakerHomePage().resolved(QUrl(QStringLiteral("/auto-update/olis/version.txt")));
}

inline QUrl DonationPage()
{
    return QUrl(QString::fromUtf16(kDonationAddress));
}

} // namespace ombrelis::about
