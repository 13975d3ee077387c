#pragma once

// The few things the application remembers between runs, as text values under
// names. The application keeps them in the user's settings file
// (SettingsPreferences); tests use a scripted store.

#include <QString>
#include <memory>

class QSettings;

namespace ombrelis::platform {

class Preferences
{
public:
    virtual ~Preferences() = default;
    // The value stored under `key`, or an empty text.
    virtual QString Value(const QString& key) const = 0;
    virtual void SetValue(const QString& key, const QString& value) = 0;
};

// QSettings in the user's configuration folder (~/.config/Ombrelis), or in
// the file given. The file is opened on first use, not at start-up.
class SettingsPreferences final : public Preferences
{
public:
    SettingsPreferences();
    explicit SettingsPreferences(QString file);
    ~SettingsPreferences() override;
    SettingsPreferences(const SettingsPreferences&) = delete;
    SettingsPreferences& operator=(const SettingsPreferences&) = delete;

    QString Value(const QString& key) const override;
    void SetValue(const QString& key, const QString& value) override;

private:
    QSettings& Settings() const;

    QString m_file;
    mutable std::unique_ptr<QSettings> m_settings;
};

} // namespace ombrelis::platform
