#include "ucIconCanvas.h"

#include <QEvent>
#include <QGuiApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/mMouseValues.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"

namespace {

constexpr QRgb kLightGrey = 0xFFC0C0C0u;
constexpr QRgb kDarkGrey = 0xFF808080u;
constexpr QRgb kHighlight = 0xFFFFFFFFu;

int FloorOf(float v) { return int(std::floor(v)); }

mSelection::Frame FrameOf(const cRect& r) { return {r.x1(), r.y1(), r.x2(), r.y2()}; }




void MakeOpaque(cDIB& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < dib.Width(); ++x) p[x * 4 + 3] = 255;
    }
}

void SetCompositePixel(cDIB& dib, int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= dib.Width() || y >= dib.Height()) return;
    uint8_t* p = dib.ScanLine(y) + x * 4;
    p[0] = ColorValue::Blue(color);
    p[1] = ColorValue::Green(color);
    p[2] = ColorValue::Red(color);
    p[3] = 255;
}

// Our own pointer pictures, 32 x 32, black outline on white, hot spots where they bind.
QCursor MakeCursor(const std::function<void(QPainter&)>& draw, int hotX, int hotY) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

}  // namespace

QCursor ucIconCanvas::CursorByName(const char* name) {
    const QString n = QString::fromLatin1(name);
    const QPen outline(Qt::black, 1);
    if (n == QLatin1String("CURSOR_PENCIL"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(0, 16), QPoint(3, 10), QPoint(13, 0), QPoint(16, 3),
                                    QPoint(6, 13)}));
        }, 0, 16);
    if (n == QLatin1String("CURSOR_FLOODFILL"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(10, 2), QPoint(17, 9), QPoint(11, 15)}));
            p.drawLine(1, 14, 4, 8);
        }, 1, 14);
    if (n == QLatin1String("CURSOR_COLORSELECTOR"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(0, 17), QPoint(2, 12), QPoint(10, 4), QPoint(13, 7),
                                    QPoint(5, 15)}));
            p.drawEllipse(QPoint(13, 4), 3, 3);
        }, 0, 17);
    if (n == QLatin1String("CURSOR_MOVE") || n == QLatin1String("CURSOR_NODROP"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            if (n == QLatin1String("CURSOR_MOVE")) {
                p.drawLine(8, 0, 8, 16);
                p.drawLine(0, 8, 16, 8);
            } else {
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPoint(8, 8), 7, 7);
                p.drawLine(3, 13, 13, 3);
            }
        }, 8, 8);
    if (n == QLatin1String("CURSOR_FRAMESELECTION"))
        return MakeCursor([&](QPainter& p) {
            p.setPen(outline);
            p.drawLine(0, 0, 0, 12);
            p.drawLine(0, 0, 12, 0);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(4, 4, 12, 12);
        }, 0, 0);
    return MakeCursor([&](QPainter& p) {  // CURSOR_POINTER
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18),
                                QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)}));
    }, 0, 0);
}

ucIconCanvas::ucIconCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    pic_ = new QWidget(this);
    pic_->setAttribute(Qt::WA_OpaquePaintEvent);
    pic_->setMouseTracking(true);
    pic_->installEventFilter(this);
    pic_->setCursor(CursorByName("CURSOR_PENCIL"));
    frame_.CreatePatternBrushes();
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, &ucIconCanvas::pvTimer);
    setMinimumSize(32, 32);
}

ucIconCanvas::~ucIconCanvas() {
    timer_.stop();
    eraserRegion_.Destroy();
}

void ucIconCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void ucIconCanvas::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

bool ucIconCanvas::pvReady() const {
    return icon_ && index_ >= 0 && index_ < icon_->Count() && icon_->oXORDIB(index_).hDIB() &&
           icon_->oANDDIB(index_).hDIB();
}
bool ucIconCanvas::pvIs32() const { return pvReady() && icon_->BPP(index_) == 32; }
cDIB& ucIconCanvas::pvXOR() { return icon_->oXORDIB(index_); }
cDIB& ucIconCanvas::pvAND() { return icon_->oANDDIB(index_); }

void ucIconCanvas::SetIconSource(cIcon* icon) { icon_ = icon; }

void ucIconCanvas::SetIconImageIndex(int index) {
    if (!icon_) return;
    index_ = index;
}

void ucIconCanvas::Initialize() {
    if (!pvReady()) return;
    const int w = icon_->Width(index_), h = icon_->Height(index_);
    composite_.Create(w, h, 32);
    pvTakeBackup();
    origin_.Init(0, 0, w, h);
    frame_.Init(0, 0, w, h);
    emit SelectionChange();
    pvLayout();
}

void ucIconCanvas::SetTool(int tool) {
    tool_ = tool;
    static const char* const names[] = {"CURSOR_FRAMESELECTION", "CURSOR_PENCIL", "CURSOR_POINTER",
                                        "CURSOR_POINTER", "CURSOR_POINTER", "CURSOR_POINTER",
                                        "CURSOR_FLOODFILL", "CURSOR_POINTER", "CURSOR_COLORSELECTOR",
                                        "CURSOR_POINTER"};
    if (tool >= 1 && tool <= 10) pic_->setCursor(CursorByName(names[tool - 1]));
}

cDIB* ucIconCanvas::oFrameSelectionXOR() {
    return (pvReady() && tool_ == ToolSelection && !frame_.IsEmpty()) ? &backupXOR_ : nullptr;
}
cDIB* ucIconCanvas::oFrameSelectionAND() {
    return (pvReady() && tool_ == ToolSelection && !frame_.IsEmpty()) ? &backupAND_ : nullptr;
}

void ucIconCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pvLayout();
}

void ucIconCanvas::pvLayout() {
    if (!pvReady()) return;
    const int sw = width(), sh = height();
    const int w = icon_->Width(index_), h = icon_->Height(index_);
    if (w < 1 || h < 1) return;
    int zoom;
    if (double(sh + 5) / h < double(sw + 5) / w)
        zoom = int(std::lrint(double(sh - 5))) / h;
    else
        zoom = int(std::lrint(double(sw - 5))) / w;
    // A control smaller than the format: show it at 1:1, clipped, rather than at zoom 0.
    zoom_ = std::max(zoom, 1);
    const int cw = w * zoom_ + 5, ch = h * zoom_ + 5;
    pic_->setGeometry(int(std::lrint(double(sw - cw))) / 2, int(std::lrint(double(sh - ch))) / 2, cw, ch);
    origin_.SetScaleFactor(float(zoom_));
    frame_.SetScaleFactor(float(zoom_));
    pvPaint(false);
}

void ucIconCanvas::Refresh(bool drawToolPointer) {
    if (!pvReady()) return;
    pvPaint(drawToolPointer);
}

void ucIconCanvas::pvPaint(bool drawToolPointer) {
    if (pvReady() && composite_.hDIB()) {
        pvDrawComposite(drawToolPointer);
        pvRender();
    }
    emit CanvasChange();
}

void ucIconCanvas::pvDrawComposite(bool drawToolPointer) {
    composite_.Cls(engine_.Get().ColorScreen);
    MakeOpaque(composite_);
    if (tool_ == ToolText) {
        pvRestoreBackup();
        pvRenderText(false);
        icon_->DrawIconStretch(index_, composite_, 0, 0, 1.0f);
        pvRestoreBackup();
    } else {
        icon_->DrawIconStretch(index_, composite_, 0, 0, 1.0f);
    }
    MakeOpaque(composite_);
    if (tool_ == ToolSelection) pvDrawFloatingSelection();
    if (drawToolPointer) pvDrawToolPointer();
}

void ucIconCanvas::pvDrawFloatingSelection() {
    if (frame_.IsEmpty()) return;
    const uint32_t screen = engine_.Get().ColorScreen;
    if (!origin_.IsEmpty())
        for (int y = std::max(origin_.y1(), 0); y < std::min(origin_.y2(), composite_.Height()); ++y)
            for (int x = std::max(origin_.x1(), 0); x < std::min(origin_.x2(), composite_.Width()); ++x)
                SetCompositePixel(composite_, x, y, screen);
    if (backupXOR_.BPP() == 32) {
        backupXOR_.Stretch32(composite_, frame_.x1(), frame_.y1(), backupXOR_.Width(), backupXOR_.Height(),
                             0, 0, 0, 0, engine_.Get().Alpha, true, false);
    } else {
        backupAND_.Paint(composite_, frame_.x1(), frame_.y1(), RasterOp::SrcAnd);
        backupXOR_.Paint(composite_, frame_.x1(), frame_.y1(), RasterOp::SrcPaint);
        MakeOpaque(composite_);
    }
}

void ucIconCanvas::pvDrawToolPointer() {
    if (!hovering_) return;
    const int w = composite_.Width(), h = composite_.Height();
    if (tool_ == ToolSelection) {
        // Rubber band of a new frame, inverted, both end pixels included.
        const int x0 = std::min(FloorOf(down_.x), FloorOf(current_.x));
        const int x1 = std::max(FloorOf(down_.x), FloorOf(current_.x));
        const int y0 = std::min(FloorOf(down_.y), FloorOf(current_.y));
        const int y1 = std::max(FloorOf(down_.y), FloorOf(current_.y));
        auto invert = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            uint8_t* p = composite_.ScanLine(y) + x * 4;
            p[0] ^= 0xFF;
            p[1] ^= 0xFF;
            p[2] ^= 0xFF;
        };
        for (int x = x0; x <= x1; ++x) {
            invert(x, y0);
            if (y1 != y0) invert(x, y1);
        }
        for (int y = y0 + 1; y < y1; ++y) {
            invert(x0, y);
            if (x1 != x0) invert(x1, y);
        }
        return;
    }
    if (tool_ == ToolHotSpot) {
        blinkColor_ ^= 0xFFFFFF;
        SetCompositePixel(composite_, icon_->HotSpotX(index_), icon_->HotSpotY(index_), blinkColor_);
        SetCompositePixel(composite_, FloorOf(current_.x), FloorOf(current_.y), blinkColor_ ^ 0xFFFFFF);
        return;
    }
    if (tool_ == ToolFloodFill || tool_ == ToolText || tool_ == ToolColorSelector) return;
    const bool below32 = !pvIs32();
    const bool antialias = engine_.Get().Antialias;
    const uint8_t alpha = engine_.Get().Alpha;
    if (below32) {
        engine_.Set().Antialias = false;
        engine_.Set().Alpha = 255;
    }
    cDIB layer;
    if (layer.Create(w, h, 32)) {
        const PointList two{current_, current_};
        switch (tool_) {
            case ToolPencil: engine_.DrawPencil(layer, two, 1); break;
            case ToolBrush: engine_.DrawBrush(layer, two, 1); break;
            case ToolEraser: engine_.DrawEraser(layer, two, 1, nullptr); break;
            case ToolLine: engine_.DrawStraightLine(layer, current_.x, current_.y, current_.x, current_.y, 1); break;
            case ToolShape: engine_.DrawShape(layer, current_.x, current_.y, current_.x, current_.y, 1); break;
            default: break;
        }
        layer.Stretch32(composite_, 0, 0, w, h, 0, 0, 0, 0, 255, true, false);
    }
    engine_.Set().Antialias = antialias;
    engine_.Set().Alpha = alpha;
}

void ucIconCanvas::pvRender() {
    // The enlarged picture is built in the paint event, for the exposed part only; here the
    // state it shows is fixed, so that a later expose shows this repaint and nothing newer.
    gridShown_ = showGrid_;
    pic_->update();
}

QImage ucIconCanvas::CanvasImage() const {
    if (!composite_.hDIB()) return QImage();
    const int cw = composite_.Width() * zoom_ + 5, ch = composite_.Height() * zoom_ + 5;
    QImage image(cw, ch, QImage::Format_RGB32);
    RenderCanvasArea(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, QRect(0, 0, cw, ch));
    return image;
}

void ucIconCanvas::RenderCanvasArea(QRgb* out, qsizetype stride, const QRect& area) const {
    if (area.isEmpty()) return;
    const int w = composite_.hDIB() ? composite_.Width() : 0, h = composite_.hDIB() ? composite_.Height() : 0;
    const int z = std::max(zoom_, 1);
    const int cw = w * z + 5, ch = h * z + 5;
    const int r = cw - 3, b = ch - 3;  // last grid column and row
    const bool grid = gridShown_;
    const int ax0 = area.left(), ax1 = area.left() + area.width();
    auto dotted = [](int x, int y) { return ((x + y) & 1) ? kLightGrey : kDarkGrey; };
    // The image pixels of the area's columns, enlarged, for the image row last built.
    const int sx0 = std::clamp(ax0, 2, r), sx1 = std::clamp(ax1, 2, r);
    if (line_.size() < size_t(std::max(sx1 - sx0, 0))) line_.resize(size_t(sx1 - sx0));
    int lineRow = -1;
    for (int y = area.top(); y < area.top() + area.height(); ++y) {
        QRgb* row = out + qsizetype(y - area.top()) * stride - ax0;  // indexed by canvas x
        if (w == 0 || y < 0 || y >= ch) {
            std::fill(row + ax0, row + ax1, kLightGrey);
            continue;
        }
        auto put = [&](int x, QRgb c) {
            if (x >= ax0 && x < ax1) row[x] = c;
        };
        // Columns outside the canvas (a surface larger than the picture) stay background.
        for (int x = ax0; x < std::min(ax1, 0); ++x) row[x] = kLightGrey;
        for (int x = std::max(ax0, cw); x < ax1; ++x) row[x] = kLightGrey;
        const int lx0 = std::max(ax0, 0), lx1 = std::min(ax1, cw);
        if (y == 0 || y == ch - 1 || y == 1 || y == ch - 2) {
            for (int x = lx0; x < lx1; ++x) {
                if (x == cw - 1 || y == ch - 1) row[x] = kDarkGrey;
                else if (x == 0 || y == 0) row[x] = kHighlight;
                else row[x] = kLightGrey;
            }
            continue;
        }
        put(0, kHighlight);
        put(1, kLightGrey);
        put(cw - 2, kLightGrey);
        put(cw - 1, kDarkGrey);
        const bool gridRow = grid && (y - 2) % z == 0;
        if (y == b || gridRow) {
            // The last row is a grid line with the grid and light grey without.
            for (int x = std::max(lx0, 2); x <= std::min(lx1 - 1, r); ++x)
                row[x] = grid ? dotted(x, y) : kLightGrey;
            continue;
        }
        const int iy = (y - 2) / z;
        if (sx1 > sx0) {
            if (iy != lineRow) {
                const uint8_t* src = composite_.ScanLine(iy);
                QRgb* l = line_.data() - sx0;
                for (int x = sx0; x < sx1;) {
                    const int ix = (x - 2) / z;
                    const int end = std::min(sx1, 2 + (ix + 1) * z);
                    const QRgb px = 0xFF000000u | (QRgb(src[ix * 4 + 2]) << 16) |
                                    (QRgb(src[ix * 4 + 1]) << 8) | QRgb(src[ix * 4]);
                    std::fill(l + x, l + end, px);
                    x = end;
                }
                lineRow = iy;
            }
            std::memcpy(row + sx0, line_.data(), size_t(sx1 - sx0) * sizeof(QRgb));
            if (grid)
                for (int x = 2 + ((sx0 - 2 + z - 1) / z) * z; x < sx1; x += z) row[x] = dotted(x, y);
        }
        put(r, grid ? dotted(r, y) : kLightGrey);
    }
    // The marching ants over everything, in the pattern's phase of the whole canvas, and
    // like everything else only on the picture.
    const QRect part = area.intersected(QRect(0, 0, cw, ch));
    if (w == 0 || part.isEmpty()) return;
    QRgb* first = out + qsizetype(part.top() - area.top()) * stride + (part.left() - area.left());
    QImage view(reinterpret_cast<uchar*>(first), part.width(), part.height(), stride * qsizetype(sizeof(QRgb)),
                QImage::Format_RGB32);
    frame_.Draw(view, 2 - part.left(), 2 - part.top(), part.left(), part.top());
}

void ucIconCanvas::PaintCanvas(QImage& target, int x, int y) const {
    if (!pvReady() || !composite_.hDIB()) return;
    composite_.Paint(target, x, y, RasterOp::SrcCopy);
}

void ucIconCanvas::GetMouseInfo(int& xDown, int& yDown, int& xCur, int& yCur) const {
    xDown = FloorOf(down_.x);
    yDown = FloorOf(down_.y);
    xCur = FloorOf(current_.x);
    yCur = FloorOf(current_.y);
}

void ucIconCanvas::GetPixelInfo(int x, int y, int& bpp, uint8_t& r, uint8_t& g, uint8_t& b,
                                uint8_t& a, uint8_t& index, bool& isScreen) const {
    if (!pvReady()) return;
    engine_.QueryPixel(x, y, icon_->oXORDIB(index_), icon_->oANDDIB(index_), bpp, r, g, b, a, index, isScreen);
}

bool ucIconCanvas::IsPaletteBlackEntryAvailable(uint8_t index) const {
    if (!pvReady()) return false;
    return engine_.IsPaletteBlackEntryAvailable(icon_->oXORDIB(index_), icon_->oANDDIB(index_), index);
}

void ucIconCanvas::pvTakeBackup() {
    pvXOR().CloneTo(backupXOR_);
    pvAND().CloneTo(backupAND_);
}

void ucIconCanvas::pvRestoreBackup() {
    cDIB& x = pvXOR();
    cDIB& m = pvAND();
    if (backupXOR_.Size() == x.Size() && backupXOR_.Width() == x.Width() && backupAND_.Size() == m.Size()) {
        std::memcpy(x.lpBits(), backupXOR_.lpBits(), size_t(x.Size()));
        std::memcpy(m.lpBits(), backupAND_.lpBits(), size_t(m.Size()));
    }
}

void ucIconCanvas::pvEmptyFrames() {
    frame_.Clear();
    origin_.Clear();
}

bool ucIconCanvas::pvInSelection() const {
    return frame_.IsPointIn(FloorOf(current_.x), FloorOf(current_.y));
}

PointF ucIconCanvas::pvToImage(QPoint pos) const {
    const float z = float(std::max(zoom_, 1));
    return PointF{float(pos.x() - 2) / z, float(pos.y() - 2) / z};
}

QPoint ucIconCanvas::pvConfine(QPoint pos) const {
    // Qt cannot clip the pointer; holding the position inside the area has the same effect on
    // the frame being moved.
    if (!confined_) return pos;
    return QPoint(std::clamp(pos.x(), 3, std::max(3, pic_->width() - 4)),
                  std::clamp(pos.y(), 3, std::max(3, pic_->height() - 4)));
}

bool ucIconCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched != pic_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(pic_);
            if (!composite_.hDIB()) {
                p.fillRect(pic_->rect(), QColor(0xC0, 0xC0, 0xC0));
                return true;
            }
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                const size_t need = size_t(rect.width()) * size_t(rect.height());
                if (paintBuffer_.size() < need) paintBuffer_.resize(need);
                RenderCanvasArea(paintBuffer_.data(), rect.width(), rect);
                p.drawImage(rect.topLeft(), QImage(reinterpret_cast<const uchar*>(paintBuffer_.data()),
                                                   rect.width(), rect.height(),
                                                   qsizetype(rect.width()) * qsizetype(sizeof(QRgb)),
                                                   QImage::Format_RGB32));
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pvMouseDown(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            pvMouseMove(mMouseValues::PixelAt(e->position()), e->buttons(), e->modifiers());
            return true;
        }
        case QEvent::MouseButtonRelease:
            pvMouseUp(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::Leave:
            if (QGuiApplication::mouseButtons() == Qt::NoButton) pvLeave();
            return false;
        default:
            return false;
    }
}

void ucIconCanvas::pvMouseDown(QMouseEvent* e) {
    if (!pvReady()) return;
    const QPoint pos = mMouseValues::PixelAt(e->position());
    const int button = mMouseValues::ButtonValue(e->button());
    const int shift = mMouseValues::ShiftValue(e->modifiers());
    hovering_ = true;
    down_ = pvToImage(pos);
    // A press without a hover move before it (touch, tablet) must not jump a moved frame.
    previous_ = down_;
    current_ = down_;
    pressInside_ = pos.x() >= 2 && pos.x() < pic_->width() - 3 && pos.y() >= 2 && pos.y() < pic_->height() - 3;
    if (!pressInside_) return;
    engine_.Set().SwapColors = button == 2;
    const int dx = FloorOf(down_.x), dy = FloorOf(down_.y);
    switch (tool_) {
        case ToolSelection:
            moving_ = frame_.IsPointIn(dx, dy);
            if (button == 1 && !moving_) {
                pvEmptyFrames();
                emit SelectionChange();
            }
            confined_ = true;
            pvMouseMove(pos, e->buttons(), e->modifiers());
            break;
        case ToolPencil:
        case ToolBrush:
            points_.assign(1, down_);
            pvMouseMove(pos, e->buttons(), e->modifiers());
            break;
        case ToolEraser:
            points_.assign(1, down_);
            eraserRegion_.Destroy();
            engine_.BuildEraserMask(backupXOR_, backupAND_, eraserRegion_);
            pvMouseMove(pos, e->buttons(), e->modifiers());
            break;
        case ToolLine:
        case ToolShape:
            pvMouseMove(pos, e->buttons(), e->modifiers());
            break;
        case ToolFloodFill:
            engine_.FloodFillAt(pvXOR(), pvAND(), FloorOf(current_.x), FloorOf(current_.y));
            pvPaint(false);
            pvTakeBackup();
            emit IconChange();
            break;
        case ToolText:
            moving_ = frame_.IsPointIn(dx, dy);
            confined_ = true;
            break;
        default:
            break;
    }
    emit MouseDown(button, shift, FloorOf(current_.x), FloorOf(current_.y), pvInSelection());
}

void ucIconCanvas::pvDrawStroke(cDIB& target, int kind, bool forScreen) {
    switch (tool_) {
        case ToolPencil: engine_.DrawPencil(target, points_, kind); break;
        case ToolBrush: engine_.DrawBrush(target, points_, kind); break;
        case ToolEraser: engine_.DrawEraser(target, points_, kind, &eraserRegion_); break;
        case ToolLine:
            if (points_.size() >= 2)
                engine_.DrawStraightLine(target, points_[0].x, points_[0].y, points_[1].x, points_[1].y, kind);
            break;
        case ToolShape: engine_.DrawShape(target, down_.x, down_.y, current_.x, current_.y, kind); break;
        default: break;
    }
    (void)forScreen;
}

void ucIconCanvas::pvMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    if (!pvReady()) return;
    if (buttons == Qt::NoButton) {
        // A release swallowed by a pop-up menu still ends the press.
        pressInside_ = false;
        confined_ = false;
    } else {
        pos = pvConfine(pos);
    }
    hovering_ = true;
    current_ = pvToImage(pos);
    const bool anyDown = buttons != Qt::NoButton;
    const bool held = pressInside_ && anyDown;
    const int kind = pvIs32() ? 1 : 0;
    switch (tool_) {
        case ToolSelection:
        case ToolText:
            if (buttons == Qt::LeftButton && pressInside_) {
                if (moving_) {
                    frame_.Offset(FloorOf(current_.x) - FloorOf(previous_.x),
                                  FloorOf(current_.y) - FloorOf(previous_.y));
                    pvPaint(false);
                } else if (tool_ == ToolSelection) {
                    pvPaint(true);
                }
            } else {
                const bool inside = pvInSelection();
                pic_->setCursor(CursorByName(inside ? "CURSOR_MOVE"
                                                    : tool_ == ToolSelection ? "CURSOR_FRAMESELECTION"
                                                                             : "CURSOR_NODROP"));
            }
            break;
        case ToolPencil:
        case ToolBrush:
        case ToolEraser:
        case ToolLine:
        case ToolShape:
            if (held) {
                if (tool_ == ToolLine)
                    points_ = {down_, current_};
                else if (tool_ != ToolShape)
                    points_.push_back(current_);
                pvRestoreBackup();
                pvDrawStroke(pvXOR(), kind, false);
                if (kind == 0) pvDrawStroke(pvAND(), 2, false);
            }
            pvPaint(!anyDown);
            break;
        default:
            break;
    }
    previous_ = current_;
    emit MouseMove(mMouseValues::ButtonsValue(buttons), mMouseValues::ShiftValue(mods), FloorOf(current_.x), FloorOf(current_.y),
                   pvInSelection());
    if (!anyDown && !pic_->rect().contains(pos)) pvLeave();
}

void ucIconCanvas::pvLeave() {
    if (!hovering_) return;
    hovering_ = false;
    previous_ = PointF{-1.0f, -1.0f};
    if (pvReady()) pvPaint(false);
    emit MouseOut();
}

bool ucIconCanvas::pvStrokeIsScreen() const {
    const bool swap = engine_.Get().SwapColors;
    if (tool_ == ToolEraser) return (engine_.Get().IsBScreen && !swap) || (engine_.Get().IsAScreen && swap);
    return (engine_.Get().IsAScreen && !swap) || (engine_.Get().IsBScreen && swap);
}

void ucIconCanvas::pvMouseUp(QMouseEvent* e) {
    if (!pvReady()) return;
    const int button = mMouseValues::ButtonValue(e->button());
    const int shift = mMouseValues::ShiftValue(e->modifiers());
    if (pressInside_) {
        pressInside_ = false;
        const bool screen = pvStrokeIsScreen();
        const int cx = FloorOf(current_.x), cy = FloorOf(current_.y);
        switch (tool_) {
            case ToolSelection:
                confined_ = false;
                if (button == 1 && frame_.IsEmpty()) {
                    const int dx = FloorOf(down_.x), dy = FloorOf(down_.y);
                    frame_.SetCoords(std::min(dx, cx), std::min(dy, cy), std::max(dx, cx) + 1,
                                     std::max(dy, cy) + 1, true);
                    frame_.CloneTo(origin_);
                    if (!frame_.IsEmpty()) {
                        pvTakeBackup();
                        mSelection::ExtractSelection(FrameOf(frame_), backupXOR_, backupAND_);
                        pvPaint(false);
                        pic_->setCursor(CursorByName("CURSOR_MOVE"));
                    } else {
                        pvPaint(false);
                    }
                    emit SelectionChange();
                }
                emit MouseUp(button, shift, cx, cy, pvInSelection());
                break;
            case ToolPencil:
            case ToolLine:
            case ToolBrush:
            case ToolEraser:
            case ToolShape:
                if (screen) {
                    cDIB layer;
                    if (layer.Create(pvXOR().Width(), pvXOR().Height(), 32)) {
                        pvDrawStroke(layer, 1, true);
                        engine_.ApplyScreenStroke(pvXOR(), backupXOR_, layer);
                    }
                }
                pvPaint(pvIs32());
                pvTakeBackup();
                emit IconChange();
                emit MouseUp(button, shift, cx, cy, pvInSelection());
                break;
            case ToolText:
                confined_ = false;
                emit MouseUp(button, shift, cx, cy, pvInSelection());
                break;
            default:
                emit MouseUp(button, shift, cx, cy, pvInSelection());
                break;
        }
    }
    confined_ = false;
    if (!pic_->rect().contains(mMouseValues::PixelAt(e->position()))) {
        hovering_ = true;  // so that the leave below is reported once
        pvLeave();
    }
}

void ucIconCanvas::pvTimer() {
    if (!pvReady() || !composite_.hDIB()) return;
    if (!frame_.IsEmpty()) {
        frame_.RotatePatternBrushes();
        // Only the outline needs painting again.
        const QRect outline(QPoint(frame_.ScreenLeft() + 2, frame_.ScreenTop() + 2),
                            QPoint(frame_.ScreenRight() + 1, frame_.ScreenBottom() + 1));
        QRegion strips(outline.left(), outline.top(), outline.width(), 1);
        strips += QRect(outline.left(), outline.bottom(), outline.width(), 1);
        strips += QRect(outline.left(), outline.top(), 1, outline.height());
        strips += QRect(outline.right(), outline.top(), 1, outline.height());
        pic_->update(strips);
    }
    if (tool_ == ToolHotSpot && hovering_) pvPaint(true);
}

void ucIconCanvas::pvRenderText(bool screen) {
    float w = 0, h = 0;
    engine_.MeasureText(pvXOR(), w, h);
    int x1 = frame_.IsEmpty() ? 0 : frame_.x1(), y1 = frame_.IsEmpty() ? 0 : frame_.y1();
    int x2 = int(std::lrint(double(x1) + w)), y2 = int(std::lrint(double(y1) + h));
    if (x2 <= 0 && x1 < 0) {
        const int shift = 1 - x2;
        x1 += shift;
        x2 += shift;
    }
    if (y2 <= 0 && y1 < 0) {
        const int shift = 1 - y2;
        y1 += shift;
        y2 += shift;
    }
    frame_.SetCoords(x1, y1, x2, y2, false);
    engine_.Set().SwapColors = false;
    const bool is32 = pvIs32();
    engine_.RenderText(pvXOR(), float(x1), float(y1), w, h, is32 ? 1 : 0);
    if (!is32) engine_.RenderText(pvAND(), float(x1), float(y1), w, h, 2);
    if (screen && is32) {
        cDIB layer;
        if (layer.Create(pvXOR().Width(), pvXOR().Height(), 32)) {
            engine_.RenderText(layer, float(x1), float(y1), w, h, 1);
            engine_.ApplyScreenStroke(pvXOR(), backupXOR_, layer);
        }
    }
}

// --- Selection ---

void ucIconCanvas::GetSelectionInfo(int& x, int& y, int& w, int& h) const {
    if (frame_.IsEmpty()) {
        x = y = w = h = 0;
        return;
    }
    x = frame_.x1();
    y = frame_.y1();
    w = frame_.x2() - frame_.x1();
    h = frame_.y2() - frame_.y1();
}

void ucIconCanvas::SelectAll() {
    if (!pvReady()) return;
    SetTool(ToolSelection);
    pic_->setCursor(CursorByName("CURSOR_MOVE"));
    const int w = icon_->Width(index_), h = icon_->Height(index_);
    frame_.Init(0, 0, w, h);
    frame_.SetCoords(0, 0, w, h, false);
    frame_.CloneTo(origin_);
    pvTakeBackup();
    pvPaint(false);
    emit SelectionChange();
}

void ucIconCanvas::ClearSelection() {
    if (!pvReady() || tool_ != ToolSelection || frame_.IsEmpty()) return;
    mSelection::ClearArea(FrameOf(frame_), pvXOR(), pvAND());
    Initialize();
    pic_->setCursor(CursorByName("CURSOR_FRAMESELECTION"));
    pvPaint(false);
    emit IconChange();
    emit SelectionChange();
}

void ucIconCanvas::MergeSelection() {
    if (!pvReady()) return;
    if (tool_ == ToolSelection) {
        if (frame_.IsEmpty()) return;
        mSelection::ClearArea(FrameOf(origin_), pvXOR(), pvAND());
        mSelection::PlaceSelection(FrameOf(frame_), {0, 0, backupXOR_.Width(), backupXOR_.Height()}, pvXOR(),
                                   pvAND(), backupXOR_, backupAND_, engine_.Get().Alpha);
        origin_.Clear();
    } else if (tool_ == ToolText) {
        pvRestoreBackup();
        pvRenderText(engine_.Get().IsAScreen);
        pvTakeBackup();
    } else {
        return;
    }
    pvPaint(false);
    emit IconChange();
}

// --- Clipboard ---

mSelection::PasteOptions ucIconCanvas::pvOptions() const {
    mSelection::PasteOptions o;
    o.Alpha = engine_.Get().Alpha;
    o.Antialias = engine_.Get().Antialias;
    o.Import32bppOpaque = engine_.Get().Import32bppOpaque;
    o.MaskImport = engine_.Get().MaskImport;
    o.MaskExport = engine_.Get().MaskExport;
    o.ColorLngB = engine_.Get().ColorLngB;
    o.ColorIdxB = engine_.Get().ColorIdxB;
    return o;
}

void ucIconCanvas::Copy() {
    if (!pvReady()) return;
    backupXOR_.CloneTo(clipXOR_);
    backupAND_.CloneTo(clipAND_);
    ownCopy_ = true;
    // Without a bitmap going out no notice comes back to absorb the flag.
    if (!mSelection::CopySelectionToClipboard(backupXOR_, backupAND_, pvOptions())) ownCopy_ = false;
}

void ucIconCanvas::Cut() {
    if (!pvReady() || tool_ != ToolSelection || frame_.IsEmpty()) return;
    Copy();
    mSelection::ClearArea(FrameOf(origin_), pvXOR(), pvAND());
    Initialize();
    pic_->setCursor(CursorByName("CURSOR_FRAMESELECTION"));
    pvPaint(false);
    emit IconChange();
    emit SelectionChange();
}

void ucIconCanvas::DestroyPrivateClipboard() {
    if (ownCopy_) {
        ownCopy_ = false;
        return;
    }
    clipXOR_.Destroy();
    clipAND_.Destroy();
}

void ucIconCanvas::Paste() {
    if (!pvReady()) return;
    if (!clipXOR_.hDIB() && !cDIB::ClipboardHasPicture()) return;
    const int w = icon_->Width(index_), h = icon_->Height(index_), bpp = icon_->BPP(index_);
    std::vector<uint8_t> palette;
    pvXOR().GetPalette(palette);
    mSelection::Frame target = frame_.IsEmpty() ? mSelection::Frame{} : FrameOf(frame_);
    cDIB selXOR, selAND;
    const bool ok = clipXOR_.hDIB()
                        ? mSelection::PastePrivate(selXOR, selAND, clipXOR_, clipAND_, target, w, h, bpp,
                                                   palette, pvOptions())
                        : mSelection::PasteSystem(selXOR, selAND, target, w, h, bpp, palette, pvOptions());
    if (!ok) return;
    backupXOR_ = std::move(selXOR);
    backupAND_ = std::move(selAND);
    SetTool(ToolSelection);
    pic_->setCursor(CursorByName("CURSOR_MOVE"));
    frame_.SetCoords(target.x1, target.y1, target.x2, target.y2, false);
    if (origin_.x1() == frame_.x1() && origin_.y1() == frame_.y1() && origin_.x2() == frame_.x2() &&
        origin_.y2() == frame_.y2())
        origin_.Clear();
    pvPaint(false);
    emit SelectionChange();
}

// --- Flips and rotations ---

void ucIconCanvas::FlipHorizontaly() { pvFlip(mFormatEffect::Turn::FlipHorizontal); }
void ucIconCanvas::FlipVerticaly() { pvFlip(mFormatEffect::Turn::FlipVertical); }

// With a floating selection only the lifted pixels turn; otherwise the whole format does.
void ucIconCanvas::pvFlip(mFormatEffect::Turn turn) {
    if (!pvReady()) return;
    if (frame_.IsEmpty() || tool_ != ToolSelection) {
        mFormatEffect::TurnFormat(*icon_, index_, turn);
        pvTakeBackup();
        pvPaint(false);
        emit IconChange();
        return;
    }
    const auto flip = turn == mFormatEffect::Turn::FlipHorizontal ? mSelection::FlipImageHorizontally
                                                                   : mSelection::FlipImageVertically;
    flip(backupXOR_);
    if (!pvIs32()) flip(backupAND_);
    pvPaint(false);
}

bool ucIconCanvas::RotateLeft() { return pvRotate(true); }
bool ucIconCanvas::RotateRight() { return pvRotate(false); }

bool ucIconCanvas::pvRotate(bool left) {
    if (!pvReady()) return false;
    auto turn = [left](cDIB& dib) {
        if (left)
            mSelection::RotateImageLeft(dib);
        else
            mSelection::RotateImageRight(dib);
    };
    if (frame_.IsEmpty() || tool_ != ToolSelection) {
        if (!mFormatEffect::TurnFormat(*icon_, index_,
                                       left ? mFormatEffect::Turn::RotateLeft : mFormatEffect::Turn::RotateRight))
            return false;
        pvTakeBackup();
        composite_.Create(icon_->Width(index_), icon_->Height(index_), 32);
        origin_.Init(0, 0, icon_->Width(index_), icon_->Height(index_));
        frame_.Init(0, 0, icon_->Width(index_), icon_->Height(index_));
        pvLayout();
        emit IconChange();
        return true;
    }
    const int oldW = backupXOR_.Width(), oldH = backupXOR_.Height();
    // The mask turns at 32 bits too, so that the pair keeps one size.
    turn(backupXOR_);
    turn(backupAND_);
    int x1 = frame_.x1(), y1 = frame_.y1();
    int x2 = x1 + oldH, y2 = y1 + oldW;
    if (x2 <= 0) {
        x1 += 1 - x2;
        x2 = 1;
    }
    if (y2 <= 0) {
        y1 += 1 - y2;
        y2 = 1;
    }
    frame_.SetCoords(x1, y1, x2, y2, false);
    pvPaint(false);
    return true;
}
