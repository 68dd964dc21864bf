#pragma once

#include <QList>
#include <QString>
#include <QUrl>

struct HostConfig;

// The sites whose pages may open pop-up windows in the embedded browser, by origin
// (scheme, host and port). Empty: no page may.
class PopupAllowList
{
public:
    PopupAllowList() = default;

    // The tax portal, its login host and its newer login host.
    static PopupAllowList forPortal(const HostConfig &hosts);

    void allow(const QUrl &origin);
    bool allows(const QUrl &pageUrl) const;
    bool isEmpty() const { return m_origins.isEmpty(); }

private:
    QList<QUrl> m_origins;
};
