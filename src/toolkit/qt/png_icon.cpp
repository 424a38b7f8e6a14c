// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/png_icon.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tk {

namespace {

// The size a PNG image's header gives, without decoding it: the signature,
// then the IHDR chunk, which holds the width and the height.
std::optional<QSize> PngSize(const QByteArray &png)
{
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || !png.startsWith(QByteArray::fromRawData(signature, 8)) || png.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto number = [&png](int at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    const quint32 width = number(16), height = number(20);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

int Area(const QSize &size)
{
    return size.width() * size.height();
}

// Qt's pixmap icon engine, with its images decoded on first use. Each image,
// once decoded, is kept as an icon of that one image, which scales it and
// makes its disabled, active and selected looks as the icon of all of them
// would.
class PngIconEngine : public QIconEngine {
public:
    struct Image {
        QByteArray png;
        QSize size;
        QIcon decoded;  // null until first asked for
    };

    explicit PngIconEngine(std::shared_ptr<std::vector<Image>> images) : images_(std::move(images)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // An icon of one image at scale 1 answers every device pixel ratio
        // as it answers 1.
        while (Image *image = BestFor(size)) {
            if (Decode(*image))
                return image->decoded.pixmap(size, 1.0, mode, state);
            images_->erase(images_->begin() + (image - images_->data()));
        }
        return QPixmap();
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const Image *image = BestFor(size);
        if (!image)
            return QSize();
        QSize actual = image->size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // The images are of the normal mode and the off state, as added ones are
    // by default.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const Image &image : *images_)
                sizes.push_back(image.size);
        return sizes;
    }

    bool isNull() override { return images_->empty(); }

    QString key() const override { return QStringLiteral("tk::PngIconEngine"); }

    QIconEngine *clone() const override { return new PngIconEngine(images_); }

private:
    // The smallest image at least as large as the size asked for, or else the
    // largest, by area, as Qt's pixmap icon engine chooses.
    Image *BestFor(const QSize &size)
    {
        const int wanted = Area(size);
        Image *best = nullptr;
        for (Image &image : *images_) {
            if (!best) {
                best = &image;
                continue;
            }
            const int a = Area(image.size), b = Area(best->size);
            if (std::min(a, b) >= wanted ? a <= b : a >= b)
                best = &image;
        }
        return best;
    }

    static bool Decode(Image &image)
    {
        if (image.decoded.isNull()) {
            QPixmap pixmap;
            if (!pixmap.loadFromData(image.png, "PNG"))
                return false;
            image.decoded.addPixmap(pixmap);
            image.png.clear();
        }
        return true;
    }

    // Shared by the copies of the icon, as the images of a QIcon are.
    std::shared_ptr<std::vector<Image>> images_;
};

}  // namespace

QIcon PngIcon(const std::vector<std::string_view> &pngImages)
{
    auto images = std::make_shared<std::vector<PngIconEngine::Image>>();
    for (const std::string_view png : pngImages) {
        QByteArray bytes(png.data(), static_cast<qsizetype>(png.size()));
        if (const std::optional<QSize> size = PngSize(bytes))
            images->push_back({std::move(bytes), *size, QIcon()});
    }
    if (images->empty())
        return QIcon();
    return QIcon(new PngIconEngine(std::move(images)));
}

}  // namespace tk
