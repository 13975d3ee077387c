/*
 * Checks and compares dotted version texts. IsPlausibleVersion screens a fetched body so that only
 * digits and single dots pass. CompareVersions walks both texts part by part, pads the shorter one
 * with "0" parts, and compares each pair of parts as digit strings.
 */
#include "about/VersionText.h"

#include <QList>

namespace ombrelis::about {
namespace {

QList<QStringView> Parts(QStringView text)
{
    return text.split(u'.');
}

// Compared as digit strings, so that no part, however long, can overflow.
int CompareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are removed before the length test, so "007" equals "7". An all-zero part such
    // as "00" becomes empty, and two empty views compare equal.
    while (a.startsWith(u'0')) {
        a = a.mid(1);
    }
    while (b.startsWith(u'0')) {
        b = b.mid(1);
    }
    // With no leading zeros left, the longer digit string is the larger number: "10" against "9"
    // has sizes 2 and 1, so the result is 1.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

} // namespace

QString VersionText(int major, int minor, int bug)
{
    return QString::number(major) + u'.' + QString::number(minor) + u'.' + QString::number(bug);
}

QString TrimmedVersionText(const QByteArray& body)
{
    return QString::fromUtf8(body).trimmed();
}

bool IsPlausibleVersion(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxVersionLength) {
        return false;
    }
    for (const QStringView part : Parts(text)) {
        // Splitting on dots leaves an empty part for "1..2", ".1" or "1.", so each of these is
        // rejected here.
        if (part.isEmpty()) {
            return false;
        }
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') {
                return false;
            }
        }
    }
    return true;
}

int CompareVersions(QStringView a, QStringView b)
{
    const QList<QStringView> left = Parts(a);
    const QList<QStringView> right = Parts(b);
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        // A missing part counts as "0": for "1.2" against "1.2.0", the third pair is "0" and "0",
        // and the result is 0.
        const QStringView x = i < left.size() ? left[i] : QStringView(u"0");
        const QStringView y = i < right.size() ? right[i] : QStringView(u"0");
        if (const int order = CompareNumbers(x, y); order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    return 0;
}

} // namespace ombrelis::about
