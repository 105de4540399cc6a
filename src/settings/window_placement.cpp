// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_placement.h"

#include "settings/profile_file.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Saving and restoring share this section name; changing it would leave placements already stored
// unread.
const QString winPos = QStringLiteral("WinPos");

// The executable's name without its last extension; a name with none (usual on Linux) stays whole.
QString NameWithoutExtension(const QString& executableName) {
    // Without a slash lastIndexOf gives -1, so the name is taken from index 0, whole.
    const QString name = executableName.mid(executableName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts the name and is no extension: ".tool" stays whole, while
    // "tool.x.exe" becomes "tool.x".
    return dot > 0 ? name.left(dot) : name;
}

// A whole decimal integer within 32 bits; anything else is no stored value.
std::optional<int> DecimalInt(const QString& text) {
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        ++i;
    // Empty text, which is also how a missing key arrives, and a lone sign hold no number.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
        // One more than the maximum is let through because the sign is not applied yet: 2147483648
        // is the magnitude of the lowest int. Testing at each digit also keeps a long run of
        // digits from overflowing 64 bits.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Only 2147483648 without a minus sign is left to refuse here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Whether the key held a value, which then replaces the field.
bool RestoreField(const QString& iniPath, const QString& key, int& field) {
    // Read as text and not with profile::ReadInt, which would turn unreadable text into 0 instead
    // of leaving the field alone.
    const std::optional<int> value = DecimalInt(ReadIniString(iniPath, winPos, key, QString()));
    if (value)
        field = *value;
    return value.has_value();
}

} // namespace

QString WinPosIniPath(const QString& programFolder, const QString& executableName) {
    QString path = programFolder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + NameWithoutExtension(executableName) + QStringLiteral(".ini");
}

namespace {

// How far apart two rectangles are, squared; 0 when they touch or overlap.
qint64 GapSquared(const QRect& a, const QRect& b) {
    // QRect's right() is the last column inside, hence the -1: a rectangle over columns 0 to 99
    // and one starting at 100 have a gap of 0.
    const qint64 dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const qint64 dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

// The start of a span of the given length moved inside [low, low + room), as little as it can.
int Inside(int start, int length, int low, int room) {
    // A span of 800 starting at 2500 in a room of 1920 from 0 moves to 1120. The length must not
    // exceed the room, or clamp's upper bound falls below its lower one.
    return std::clamp(start, low, low + room - length);
}

} // namespace

QRect OntoAttachedScreens(const QRect& normal, const QList<QRect>& screens) {
    const auto onScreen = [&](const QRect& screen) { return screen.intersects(normal); };
    // Any overlap with a screen, however small, leaves the rectangle as it is.
    if (screens.isEmpty() || std::any_of(screens.begin(), screens.end(), onScreen))
        return normal;
    // Of screens equally near, the first in the list is taken.
    const QRect nearest =
        *std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return GapSquared(normal, a) < GapSquared(normal, b);
        });
    // The size is cut to the screen before the move, which gives Inside the length it needs.
    const int width = std::min(normal.width(), nearest.width());
    const int height = std::min(normal.height(), nearest.height());
    return QRect(Inside(normal.x(), width, nearest.x(), nearest.width()),
                 Inside(normal.y(), height, nearest.y(), nearest.height()), width, height);
}

void SaveWindowPlacement(PlacementWindow& window, const QString& iniPath) {
    const WindowPlacementRecord placement = window.GetPlacement();
    // Each of these calls loads the file, changes one line and saves it again.
    WriteIniString(iniPath, winPos, QStringLiteral("Left"), QString::number(placement.left));
    WriteIniString(iniPath, winPos, QStringLiteral("Right"), QString::number(placement.right));
    WriteIniString(iniPath, winPos, QStringLiteral("Top"), QString::number(placement.top));
    WriteIniString(iniPath, winPos, QStringLiteral("Bottom"), QString::number(placement.bottom));
    WriteIniString(iniPath, winPos, QStringLiteral("showCmd"), QString::number(placement.showCmd));
}

void RestoreWindowPlacement(PlacementWindow& window, const QString& iniPath) {
    // Starting from the window's present placement lets a field without a stored value keep what
    // it has.
    WindowPlacementRecord placement = window.GetPlacement();
    bool stored = RestoreField(iniPath, QStringLiteral("Left"), placement.left);
    // The call stands left of || so that it runs each time; the other way round, one edge found
    // would skip reading the rest.
    stored = RestoreField(iniPath, QStringLiteral("Right"), placement.right) || stored;
    stored = RestoreField(iniPath, QStringLiteral("Top"), placement.top) || stored;
    stored = RestoreField(iniPath, QStringLiteral("Bottom"), placement.bottom) || stored;
    // One edge found is enough; showCmd does not count towards it.
    placement.rectangleStored = stored;
    RestoreField(iniPath, QStringLiteral("showCmd"), placement.showCmd);
    window.SetPlacement(placement);
}

// The rules of profile::ReadString apply here too: matching quotes removed, at most 255
// characters.
QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& defaultValue) {
    return profile::ReadString(fileName, section, key, defaultValue);
}

bool WriteIniString(const QString& fileName, const QString& section, const QString& key,
                    const QString& value) {
    return profile::WriteString(fileName, section, key, value);
}
