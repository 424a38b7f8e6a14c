// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/application_start.h"

#include <QApplication>
#include <QByteArray>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tk {

namespace {

// What Qt says while it starts its platform is held back until the start is
// over: replayed when it succeeds, replaced by one line when it fails.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QMutex heldLock;
std::vector<HeldMessage> held;

// The Debian package that carries a platform plugin of Qt 6.
const char *PackageOf(const QString &plugin)
{
    if (plugin.startsWith(QLatin1String("wayland")))
        return "qt6-wayland";
    if (plugin == QLatin1String("vnc"))
        return "qt6-qpa-plugins";
    if (plugin == QLatin1String("eglfs") || plugin == QLatin1String("minimalegl"))
        return "libqt6opengl6";
    if (plugin == QLatin1String("xcb") || plugin == QLatin1String("offscreen") || plugin == QLatin1String("minimal") ||
        plugin == QLatin1String("linuxfb") || plugin == QLatin1String("vkkhrdisplay"))
        return "libqt6gui6";
    return nullptr;
}

// One part of the line for each plugin Qt tried, as Qt reported it: those
// not installed first, since installing them is the remedy.
void Describe(const QString &message, QStringList &missing, QStringList &failed, QStringList &missingEn,
              QStringList &failedEn)
{
    const qsizetype open = message.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : message.indexOf(u'"', open + 1);
    if (close < 0)
        return;
    const QString name = message.mid(open + 1, close - open - 1);
    const char *package = PackageOf(name);
    if (!message.contains(QLatin1String("even though it was found"))) {
        if (package) {
            missing << QStringLiteral("не встановлено пакет %1 з модулем Qt «%2»").arg(QLatin1String(package), name);
            missingEn << QStringLiteral("the package %1 with Qt's \"%2\" plugin is not installed")
                             .arg(QLatin1String(package), name);
        } else {
            missing << QStringLiteral("немає модуля Qt «%1»").arg(name);
            missingEn << QStringLiteral("there is no Qt plugin \"%1\"").arg(name);
        }
    } else {
        const QLatin1String from(package ? package : "");
        failed << (package ? QStringLiteral("модуль Qt «%1» з пакета %2 не зміг з'єднатися з дисплеєм").arg(name, from)
                           : QStringLiteral("модуль Qt «%1» не зміг з'єднатися з дисплеєм").arg(name));
        failedEn << (package ? QStringLiteral("Qt's \"%1\" plugin from the package %2 could not connect to a display")
                                   .arg(name, from)
                             : QStringLiteral("Qt's \"%1\" plugin could not connect to a display").arg(name));
    }
}

[[noreturn]] void ReportNoPlatform()
{
    QStringList missing, failed, missingEn, failedEn;
    {
        const QMutexLocker lock(&heldLock);
        for (const HeldMessage &m : held)
            if (m.category == "qt.qpa.plugin" && m.text.contains(QLatin1String("platform plugin")))
                Describe(m.text, missing, failed, missingEn, failedEn);
    }
    // With its debugging messages on, Qt reports a plugin it cannot find twice.
    for (QStringList *list : {&missing, &failed, &missingEn, &failedEn})
        list->removeDuplicates();
    QStringList why = missing + failed;
    QStringList whyEn = missingEn + failedEn;
    if (why.isEmpty()) {
        why << QStringLiteral("жоден модуль платформи Qt не запустився");
        whyEn << QStringLiteral("no Qt platform plugin could start");
    }
    const QString line = QStringLiteral("Страхомір не може відкрити вікно: %1. Strahomir cannot open its window: %2.\n")
                             .arg(why.join(QLatin1String("; ")), whyEn.join(QLatin1String("; ")));
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // Qt is half started; nothing of it may run down any more.
    std::_Exit(1);
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        if (text.contains(QLatin1String("platform plugin")))
            ReportNoPlatform();
        previousHandler(type, context, text);
        return;
    }
    const QMutexLocker lock(&heldLock);
    held.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

QApplication *StartApplication(int &argc, char **argv)
{
    previousHandler = qInstallMessageHandler(HoldWhileStarting);
    auto *application = new QApplication(argc, argv);
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> said;
    {
        const QMutexLocker lock(&heldLock);
        said.swap(held);
    }
    for (const HeldMessage &m : said)
        previousHandler(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
    return application;
}

}  // namespace tk
