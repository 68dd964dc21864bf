/*
 * Lists the clients found as .cst files in the tables folder, each with a name and a ticked flag.
 * A text filter decides which clients are shown. The tick-all, tick-none and invert commands act
 * only on the shown clients, while tick and tickedAfms go through every client. Matching ignores
 * case and accents.
 */
#include "records/ClientSelection.h"

#include "base/AfmCheck.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerStore.h"

namespace {

// Upper case without the accents, so that "παπα" finds "ΠΑΠΑΔΟΠΟΥΛΟΣ".
QString folded(const QString &text)
{
    // For example "Παπά" decomposes, loses its accent mark and becomes "ΠΑΠΑ".
    QString plain = text.normalized(QString::NormalizationForm_D);
    plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return plain.toUpper();
}

} // namespace

ClientSelection ClientSelection::fromTablesFolder(const QString &folder)
{
    ClientSelection selection;
    for (QString name : TablesFolder::fileNames(folder, QStringLiteral("*.cst"))) {
        // Removes the four characters of ".cst" to leave the AFM.
        name.chop(4);
        // Empty names are skipped on their own because isValidAFM accepts empty text.
        if (name.isEmpty() || !isValidAFM(name))
            continue;
        TaxpayerRecord record;
        const Status read = TaxpayerStore::readListFields(TablesFolder::taxpayerFile(folder, name), &record);
        // A client whose record cannot be read is still listed, with an empty name.
        selection.add(name, read ? QString(record.surname + QLatin1Char(' ') + record.firstName).trimmed() : QString());
    }
    return selection;
}

void ClientSelection::add(const QString &afm, const QString &name, bool ticked)
{
    m_clients.append(Client { afm, name, ticked });
}

bool ClientSelection::isShown(int index) const
{
    if (m_filter.trimmed().isEmpty())
        return true;
    const Client &client = m_clients.at(index);
    const QString wanted = folded(m_filter.trimmed());
    // The AFM is compared with the folded filter as it stands; folding leaves digits unchanged.
    return client.afm.contains(wanted) || folded(client.name).contains(wanted);
}

QList<int> ClientSelection::shown() const
{
    QList<int> indexes;
    for (int i = 0; i < m_clients.size(); ++i) {
        if (isShown(i))
            indexes.append(i);
    }
    return indexes;
}

void ClientSelection::setTicked(int index, bool ticked)
{
    if (index >= 0 && index < m_clients.size())
        m_clients[index].ticked = ticked;
}

void ClientSelection::tickAll()
{
    // Clients hidden by the filter keep their ticks.
    for (const int i : shown())
        m_clients[i].ticked = true;
}

void ClientSelection::tickNone()
{
    for (const int i : shown())
        m_clients[i].ticked = false;
}

void ClientSelection::invert()
{
    for (const int i : shown())
        m_clients[i].ticked = !m_clients[i].ticked;
}

void ClientSelection::tick(const QStringList &afms)
{
    // Goes through every client whatever the filter, and never unticks a client that is not in the
    // list.
    for (Client &client : m_clients) {
        if (afms.contains(client.afm))
            client.ticked = true;
    }
}

QStringList ClientSelection::tickedAfms() const
{
    QStringList afms;
    for (const Client &client : m_clients) {
        if (client.ticked)
            afms.append(client.afm);
    }
    return afms;
}

QString ClientSelection::nameOf(const QString &afm) const
{
    // Returns the first client with this AFM, or empty text if there is none.
    for (const Client &client : m_clients) {
        if (client.afm == afm)
            return client.name;
    }
    return QString();
}
