/*
 * Keeps preferences in QSettings: the platform's native per-user store under the application's
 * name, or an INI file when a path is given. The QSettings object is made on first use by
 * Settings() and reused, and each write is synced at once.
 */
#include "platform/Preferences.h"

#include <QSettings>

namespace ombrelis::platform {

SettingsPreferences::SettingsPreferences() = default;

SettingsPreferences::SettingsPreferences(QString file) : m_file(std::move(file)) {}

SettingsPreferences::~SettingsPreferences() = default;

// A const method, so that the const Value can create the store; m_settings is mutable for this.
QSettings& SettingsPreferences::Settings() const
{
    if (!m_settings) {
        m_settings = m_file.isEmpty() ? std::make_unique<QSettings>(
                                            QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Ombrelis"), QStringLiteral("Ombrelis"))
                                      : std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    }
    return *m_settings;
}

QString SettingsPreferences::Value(const QString& key) const
{
    return Settings().value(key).toString();
}

void SettingsPreferences::SetValue(const QString& key, const QString& value)
{
    Settings().setValue(key, value);
    // Written at once: the application may end by a signal.
    Settings().sync();
}

} // namespace ombrelis::platform
