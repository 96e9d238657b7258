#pragma once
// An icon made only when it is first drawn, measured or asked for its
// pixels: what it costs is not paid at start-up, nor at all where nobody asks.

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <utility>

class TLazyIconEngine : public QIconEngine {
public:
    explicit TLazyIconEngine(std::function<QIcon()> make) : FMake(std::move(make)) {}
    TLazyIconEngine(const TLazyIconEngine&) = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("lazy"); }
    QIconEngine* clone() const override { return new TLazyIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (FMake) FIcon = std::exchange(FMake, nullptr)();
        return FIcon;
    }

    std::function<QIcon()> FMake;
    QIcon FIcon;
};
