/*
 * Packs and unpacks the three byte-wide parts of the connection word and maps buses and conductor
 * names to colours. The functions take a word and return a value or a new word without storing
 * anything, so a caller reads with wordOf, applies one of the with... functions and writes the
 * result back itself. The position of a bus in the name and colour lists is its bit number, so
 * these lists must keep the same order.
 */
#include "connectionword.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

constexpr qint64 kByte = 0xFF;
constexpr int kConnectedShift = 8;
constexpr int kContactShift = 16;

} // namespace

const QStringList& busNames()
{
    static const QStringList names{u"COM"_s, u"+24V"_s, u"-24V"_s, u"PE"_s,
                                   u"L1"_s,  u"L2"_s,   u"L3"_s,   u"N"_s};
    return names;
}

const QStringList& contactNames()
{
    static const QStringList names{u"Direkte"_s, u"NC"_s, u"NO"_s, u"Load"_s, u"E"_s};
    return names;
}

QColor busColour(int bus)
{
    static const QColor colours[kBusCount] = {QColor(128, 0, 0),   QColor(255, 0, 0), QColor(0, 0, 255),
                                              QColor(255, 255, 0), Qt::black,         Qt::black,
                                              Qt::black,           QColor(0, 0, 255)};
    return bus >= 0 && bus < kBusCount ? colours[bus] : QColor(Qt::black);
}

// The field holds a double; rounding keeps a value just under a whole number from losing 1.
// Infinity and NaN have no integer form and become 0.
qint64 wordOf(double stored)
{
    return std::isfinite(stored) ? qint64(std::llround(stored)) : 0;
}

bool crossesBus(qint64 word, int bus)
{
    return bus >= 0 && bus < kBusCount && (word & (qint64(1) << bus)) != 0;
}

// A bus outside 0..7 returns the word unchanged, so bits of the neighbouring part cannot be hit.
qint64 withBusCrossing(qint64 word, int bus, bool on)
{
    if (bus < 0 || bus >= kBusCount)
        return word;
    const qint64 bit = qint64(1) << bus;
    return on ? (word | bit) : (word & ~bit);
}

// 0x0400 gives 2, since only bit 2 of the byte is set; 0x0600 has two bits and gives -2.
int connectedBus(qint64 word)
{
    const qint64 bits = (word >> kConnectedShift) & kByte;
    if (bits == 0)
        return -1;
    for (int k = 0; k < kBusCount; ++k)
        if (bits == (qint64(1) << k))
            return k;
    return -2;
}

// The byte is cleared first, so the new bus replaces the old one. A bus outside 0..7, such as -1,
// leaves it cleared: no connection.
qint64 withConnectedBus(qint64 word, int bus)
{
    word &= ~(kByte << kConnectedShift);
    if (bus >= 0 && bus < kBusCount)
        word |= qint64(1) << (kConnectedShift + bus);
    return word;
}

int contactKind(qint64 word)
{
    return int((word >> kContactShift) & kByte);
}

// The kind is cut to eight bits so it cannot spill into higher ones; 257 would be stored as 1.
qint64 withContactKind(qint64 word, int kind)
{
    return (word & ~(kByte << kContactShift)) | ((qint64(kind) & kByte) << kContactShift);
}

QColor conductorColour(const QString& farge)
{
    static const std::pair<QString, QColor> colours[] = {
        {u"RØD"_s, QColor(255, 0, 0)},      {u"BRUN"_s, QColor(128, 0, 0)},
        {u"GUL"_s, QColor(255, 255, 0)},    {u"BLÅ"_s, QColor(0, 0, 255)},
        {u"SORT"_s, QColor(0, 0, 0)},       {u"ORANGE"_s, QColor(128, 128, 0)},
        {u"GRØNN"_s, QColor(0, 128, 0)},    {u"GRÅ"_s, QColor(128, 128, 128)},
        {u"HVIT"_s, QColor(255, 255, 255)},
    };
    // The table holds capitals only, so " rød " is matched as "RØD".
    const QString name = farge.trimmed().toUpper();
    for (const auto& [text, colour] : colours)
        if (text == name)
            return colour;
    return QColor();
}

} // namespace tav::cables
