#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The clients a many-clients run may take, each ticked or not, with the quick filter
// of the window: the commands all, none and invert work on the clients the filter
// shows, so that "all whose name holds ΠΑΠ" is two clicks.
class ClientSelection
{
public:
    struct Client
    {
        QString afm;
        QString name;
        bool ticked = false;
    };

    // The taxpayer records of the folder, none ticked, in AFM order.
    static ClientSelection fromTablesFolder(const QString &folder);

    void add(const QString &afm, const QString &name, bool ticked = false);
    const QList<Client> &clients() const { return m_clients; }

    // A text the AFM or the name must contain (case and accents aside); empty shows all.
    void setFilter(const QString &text) { m_filter = text; }
    const QString &filter() const { return m_filter; }
    bool isShown(int index) const;
    QList<int> shown() const;

    void setTicked(int index, bool ticked);
    void tickAll();
    void tickNone();
    void invert();
    // Ticks the clients of these AFMs (the taxpayer list's selection).
    void tick(const QStringList &afms);

    QStringList tickedAfms() const;
    QString nameOf(const QString &afm) const;

private:
    QList<Client> m_clients;
    QString m_filter;
};
