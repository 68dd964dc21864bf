#pragma once

#include "base/HostConfig.h"

#include <QString>

// Addresses of the tax portal, built from the configured base addresses (scheme,
// host and port) and the fixed paths of the portal's pages.
class PortalAddresses
{
public:
    explicit PortalAddresses(const HostConfig &hosts);

    // Base + path on the tax portal host, its login host and its newer login host.
    QString portal(const QString &path) const { return m_portalBase + path; }
    QString login(const QString &path) const { return m_loginBase + path; }
    QString newLogin(const QString &path) const { return m_newLoginBase + path; }

    const QString &portalBase() const { return m_portalBase; }
    const QString &loginBase() const { return m_loginBase; }
    const QString &newLoginBase() const { return m_newLoginBase; }

    // The path of the E1 print page of a year (2003, 2004 and 2005 have pages of
    // their own; later years print on the year page itself).
    static QString printPagePath(const QString &year);

private:
    QString m_portalBase;
    QString m_loginBase;
    QString m_newLoginBase;
};
