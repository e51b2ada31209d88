// Stands in for the desktop's handlers of addresses: while it lives, QDesktopServices
// hands every address of the caught schemes to it, so no real program is launched by a
// test. UI thread.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList &schemes = {QStringLiteral("file")});
    ~UrlCatcher() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList schemes_;
};
