#include "foundation/desktop/Wallpaper.h"

#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Launch.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>

namespace quiv {
namespace {

constexpr int kCommandTimeoutMs = 20000;

const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");

// How each desktop names a wallpaper style.
struct StyleNames {
    int style;
    const char* gsettingsOption; // GNOME, Cinnamon and MATE picture-options
    int xfceStyle;               // xfce4-desktop image-style
    int plasmaFillMode;          // org.kde.image FillMode
};

constexpr std::array<StyleNames, 7> kStyles = {{
    {kWallpaperTiled, "wallpaper", 2, 3},
    {kWallpaperCentred, "centered", 1, 6},
    {kWallpaperStretched, "stretched", 3, 0},
    {kWallpaperAtPosition, "centered", 1, 6},
    {6, "scaled", 4, 1},
    {10, "zoom", 5, 2},
    {22, "spanned", 5, 2},
}};

const StyleNames& namesFor(int style)
{
    const auto found = std::find_if(kStyles.begin(), kStyles.end(), [&](const StyleNames& s) { return s.style == style; });
    return found != kStyles.end() ? *found : kStyles[kWallpaperStretched];
}

enum class Desktop { Gnome, Cinnamon, Mate, Plasma, Xfce, Unsupported };

Desktop currentDesktop()
{
    const QStringList names = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper().split(QLatin1Char(':'));
    const struct {
        const char* name;
        Desktop desktop;
    } known[] = {{"GNOME", Desktop::Gnome},     {"UNITY", Desktop::Gnome},       {"BUDGIE", Desktop::Gnome},
                 {"PANTHEON", Desktop::Gnome},  {"X-CINNAMON", Desktop::Cinnamon}, {"CINNAMON", Desktop::Cinnamon},
                 {"MATE", Desktop::Mate},       {"KDE", Desktop::Plasma},        {"XFCE", Desktop::Xfce}};
    for (const QString& name : names) {
        for (const auto& entry : known) {
            if (name == QLatin1String(entry.name))
                return entry.desktop;
        }
    }
    return Desktop::Unsupported;
}

QString requireProgram(const QString& name)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        throw OperationError(QStringLiteral("The desktop wallpaper cannot be changed: %1 is not available.").arg(name));
    return program;
}

void run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    if (!runProgramQuietly(program, arguments, kCommandTimeoutMs, output))
        throw OperationError(QStringLiteral("The desktop refused to change the wallpaper (%1 failed).")
                         .arg(QFileInfo(program).fileName()));
}

void recordInRegistry(const QString& file, int style, int originX, int originY)
{
    const bool positioned = style == kWallpaperAtPosition;
    const bool styled = style != kWallpaperTiled && style != kWallpaperCentred && style != kWallpaperAtPosition;
    const struct {
        const char* name;
        QString value;
    } values[] = {
        {"Wallpaper", file},
        {"TileWallpaper", style == kWallpaperTiled ? QStringLiteral("1") : QStringLiteral("0")},
        {"WallpaperStyle", styled ? QString::number(style) : QStringLiteral("0")},
        {"WallpaperOriginX", positioned ? QString::number(originX) : QStringLiteral("0")},
        {"WallpaperOriginY", positioned ? QString::number(originY) : QStringLiteral("0")},
    };
    try {
        RegistryWriteBatch batch;
        for (const auto& value : values)
            RegistryWriteString(HKEY_CURRENT_USER, kDesktopKey, QString::fromLatin1(value.name), value.value);
        batch.commit();
    } catch (const RegistryError&) {
        throw OperationError(QStringLiteral("Error encountered saving registry"));
    }
}

void setThroughGsettings(const QString& schema, const QString& pictureKey, const QString& picture, const StyleNames& names)
{
    const QString gsettings = requireProgram(QStringLiteral("gsettings"));
    run(gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-options"), QString::fromLatin1(names.gsettingsOption)});
    run(gsettings, {QStringLiteral("set"), schema, pictureKey, picture});
}

void setGnomeWallpaper(const QString& file, const StyleNames& names)
{
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    setThroughGsettings(schema, QStringLiteral("picture-uri"), uri, names);
    // Newer GNOME shows a second picture in dark mode.
    const QString gsettings = requireProgram(QStringLiteral("gsettings"));
    if (runProgramQuietly(gsettings, {QStringLiteral("writable"), schema, QStringLiteral("picture-uri-dark")},
                          kCommandTimeoutMs))
        run(gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri});
}

// The picture travels inside a script, so it goes in as a JSON string literal.
QString scriptStringLiteral(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return literal;
}

void setPlasmaWallpaper(const QString& file, const StyleNames& names)
{
    const QString script =
        QStringLiteral("var all = desktops();"
                       "for (var i = 0; i < all.length; i++) {"
                       " var d = all[i];"
                       " d.wallpaperPlugin = \"org.kde.image\";"
                       " d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");"
                       " d.writeConfig(\"Image\", %1);"
                       " d.writeConfig(\"FillMode\", %2);"
                       "}")
            .arg(scriptStringLiteral(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)))
            .arg(names.plasmaFillMode);
    run(requireProgram(QStringLiteral("dbus-send")),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.kde.plasmashell"),
         QStringLiteral("--type=method_call"), QStringLiteral("/PlasmaShell"),
         QStringLiteral("org.kde.PlasmaShell.evaluateScript"), QStringLiteral("string:") + script});
}

void setXfceWallpaper(const QString& file, const StyleNames& names)
{
    const QString xfconf = requireProgram(QStringLiteral("xfconf-query"));
    const QString channel = QStringLiteral("xfce4-desktop");
    QByteArray listing;
    run(xfconf, {QStringLiteral("-c"), channel, QStringLiteral("-l")}, &listing);
    const QStringList properties = QString::fromUtf8(listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int backdrops = 0;
    for (const QString& property : properties) {
        if (!property.endsWith(QLatin1String("/last-image")))
            continue;
        const QString styleProperty = property.chopped(int(sizeof("last-image") - 1)) + QStringLiteral("image-style");
        run(xfconf, {QStringLiteral("-c"), channel, QStringLiteral("-p"), property, QStringLiteral("-s"), file});
        QStringList styleArguments{QStringLiteral("-c"), channel, QStringLiteral("-p"), styleProperty};
        if (!properties.contains(styleProperty))
            styleArguments << QStringLiteral("-n") << QStringLiteral("-t") << QStringLiteral("int");
        run(xfconf, styleArguments << QStringLiteral("-s") << QString::number(names.xfceStyle));
        ++backdrops;
    }
    if (backdrops == 0)
        throw OperationError(QStringLiteral("The desktop wallpaper cannot be changed: Xfce shows no backdrop."));
}

} // namespace

void SetWallpaper(const QString& file, int style, int originX, int originY)
{
    const QString picture = QFileInfo(file).absoluteFilePath();
    if (!FileExistsSafe(picture))
        throw OperationError(QStringLiteral("The wallpaper picture %1 cannot be found.").arg(file));
    if (!qtReachesPath(picture))
        throw OperationError(unreachablePathText(picture));
    const Desktop desktop = currentDesktop();
    if (desktop == Desktop::Unsupported)
        throw OperationError(QStringLiteral("Setting the desktop wallpaper is not supported on this desktop."));

    recordInRegistry(picture, style, originX, originY);
    const StyleNames& names = namesFor(style);
    switch (desktop) {
    case Desktop::Gnome: setGnomeWallpaper(picture, names); break;
    case Desktop::Cinnamon:
        setThroughGsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"),
                            QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded), names);
        break;
    case Desktop::Mate:
        setThroughGsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), picture, names);
        break;
    case Desktop::Plasma: setPlasmaWallpaper(picture, names); break;
    case Desktop::Xfce: setXfceWallpaper(picture, names); break;
    case Desktop::Unsupported: break;
    }
}

} // namespace quiv
