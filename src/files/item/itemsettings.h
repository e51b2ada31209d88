// The preference the file items read while they are built, on whichever thread
// builds them: "Format pour Afficher Datecode". The main window sets it at start
// and whenever the options change it; any thread may read it.
#pragma once

#include <QString>

#include <mutex>

class ItemSettings {
public:
    ItemSettings();

    QString datecodeDisplayFormat() const;
    void setDatecodeDisplayFormat(const QString &format);

private:
    mutable std::mutex mutex_;  // guards everything below
    QString datecodeDisplayFormat_;
};

// The settings the program's items read.
ItemSettings &itemSettings();

// Those of itemSettings().
QString datecodeDisplayFormat();
void setDatecodeDisplayFormat(const QString &format);
