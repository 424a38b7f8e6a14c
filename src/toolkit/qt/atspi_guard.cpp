// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Three requests of the AT-SPI text interfaces are answered here rather than
// by Qt's bridge, which Qt 6.4 answers wrongly: two in a way that a client
// can use to stop the program, the extents of a range, which it measures
// character by character over whatever range is asked (from -2^31 to
// 2^31-1 it never ends), and a text inserted with a length, to which it
// sizes the text whatever the length (a huge one exhausts the memory); and
// the character at an offset, for which it gives the first byte of the
// character's UTF-8 bytes. Every other request goes to Qt's bridge as before.
#include "toolkit/qt/atspi_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

#include <algorithm>

namespace tk {

namespace {

constexpr char kConnection[] = "a11y";
constexpr char kObjects[] = "/org/a11y/atspi/accessible";
constexpr char kText[] = "org.a11y.atspi.Text";
constexpr char kEditableText[] = "org.a11y.atspi.EditableText";
// AT-SPI's coordinate types.
constexpr uint kWindowCoordinates = 1;
constexpr uint kParentCoordinates = 2;

// The interface an object path of Qt's bridge names, or null.
QAccessibleInterface *InterfaceAt(const QString &path)
{
    const QString prefix = QLatin1StringView(kObjects) + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return nullptr;
    bool number = false;
    const uint id = path.mid(prefix.size()).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

QAccessibleInterface *WindowOf(QAccessibleInterface *iface)
{
    while (iface && iface->role() != QAccessible::Window)
        iface = iface->parent();
    return iface;
}

// The screen rectangle RECT in the coordinates a client asked for.
QRect InCoordinates(QAccessibleInterface *iface, QRect rect, uint coordinates)
{
    QAccessibleInterface *origin = coordinates == kWindowCoordinates   ? WindowOf(iface)
                                   : coordinates == kParentCoordinates ? iface->parent()
                                                                       : nullptr;
    if (origin)
        rect.translate(-origin->rect().topLeft());
    return rect;
}

class Guard : public QDBusVirtualObject {
public:
    explicit Guard(QDBusVirtualObject *bridge) : bridge_(bridge) {}

    QString introspect(const QString &path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!bridge_)
            return false;
        QAccessibleInterface *iface = InterfaceAt(message.path());
        if (iface && message.interface() == QLatin1StringView(kText) &&
            message.member() == QLatin1StringView("GetRangeExtents") && message.arguments().size() == 3)
            return RangeExtents(*iface, message, connection);
        if (iface && message.interface() == QLatin1StringView(kText) &&
            message.member() == QLatin1StringView("GetCharacterAtOffset") && message.arguments().size() == 1)
            return CharacterAt(*iface, message, connection);
        if (iface && message.interface() == QLatin1StringView(kEditableText) &&
            message.member() == QLatin1StringView("InsertText") && message.arguments().size() == 3)
            return InsertText(*iface, message, connection);
        return bridge_->handleMessage(message, connection);
    }

private:
    // The extents of the characters from start up to end (-1 for the end of
    // the text), only those inside the text measured.
    bool RangeExtents(QAccessibleInterface &iface, const QDBusMessage &message, const QDBusConnection &connection)
    {
        QAccessibleTextInterface *text = iface.textInterface();
        if (!text)
            return bridge_->handleMessage(message, connection);
        const QList<QVariant> args = message.arguments();
        const int n = text->characterCount();
        int end = args.at(1).toInt();
        if (end == -1 || end > n)
            end = n;
        const int start = std::clamp(args.at(0).toInt(), 0, n);
        QRect rect;
        for (int i = start; i < end; ++i)
            rect |= text->characterRect(i);
        QList<QVariant> extents{-1, -1, 0, 0};
        if (!rect.isNull()) {
            rect = InCoordinates(&iface, rect, args.at(2).toUInt());
            extents = {rect.x(), rect.y(), rect.width(), rect.height()};
        }
        connection.send(message.createReply(extents));
        return true;
    }

    // The code point at the offset; 0 where there is none.
    bool CharacterAt(QAccessibleInterface &iface, const QDBusMessage &message, const QDBusConnection &connection)
    {
        QAccessibleTextInterface *text = iface.textInterface();
        if (!text)
            return bridge_->handleMessage(message, connection);
        int start = 0, end = 0;
        const QList<uint> character =
            text->textAtOffset(message.arguments().at(0).toInt(), QAccessible::CharBoundary, &start, &end).toUcs4();
        connection.send(message.createReply(character.isEmpty() ? 0 : static_cast<int>(character.first())));
        return true;
    }

    // The first LENGTH characters of the text, at most all of it, inserted.
    bool InsertText(QAccessibleInterface &iface, const QDBusMessage &message, const QDBusConnection &connection)
    {
        QAccessibleEditableTextInterface *editable = iface.editableTextInterface();
        if (!editable)
            return bridge_->handleMessage(message, connection);
        const QList<QVariant> args = message.arguments();
        const QString inserted = args.at(1).toString();
        const int length = std::clamp(args.at(2).toInt(), 0, static_cast<int>(inserted.size()));
        editable->insertText(args.at(0).toInt(), inserted.left(length));
        connection.send(message.createReply(true));
        return true;
    }

    QPointer<QDBusVirtualObject> bridge_;
};

// Puts the guard in front of Qt's bridge once the bridge has registered its
// objects; it does so right after it is made active.
class Installer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Install(); }, Qt::QueuedConnection);
    }

    static void Install()
    {
        QDBusConnection bus(QLatin1StringView{kConnection});
        if (!bus.isConnected())
            return;
        const QString path = QLatin1StringView(kObjects);
        QObject *registered = bus.objectRegisteredAt(path);
        auto *bridge = qobject_cast<QDBusVirtualObject *>(registered);
        if (!bridge || dynamic_cast<Guard *>(bridge))
            return;
        bus.unregisterObject(path, QDBusConnection::UnregisterTree);
        // The guard lives as long as the bridge it stands in front of.
        auto *guard = new Guard(bridge);
        guard->setParent(bridge);
        if (!bus.registerVirtualObject(path, guard, QDBusConnection::SubPath)) {
            delete guard;
            bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
        }
    }
};

}  // namespace

void GuardScreenReaderRequests()
{
    static Installer installer;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installActivationObserver(&installer);
    if (QAccessible::isActive())
        installer.accessibilityActiveChanged(true);
}

}  // namespace tk
