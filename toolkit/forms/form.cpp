#include "toolkit/forms/form.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/screen.h"
#include "toolkit/forms/window_manager_p.h"
#include "toolkit/graphics/font.h"

namespace {

// Frame margins when the window manager has said nothing: openbox's default
// theme (title bar 20, borders 1, bottom handle 5, as measured on a tool
// window). Only a window manager that cannot announce its frames leaves
// them in use until the window is shown.
std::optional<TFrameMargins> AssumedFrame;

// The largest client a window gets: twice what the screens show. More shows
// nothing more, and its pixels would cost memory all the same (a page's
// 32767 square is 4 GB).
QSize LargestClient() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize most = screen ? screen->virtualSize() * 2 : QSize(8192, 8192);
    return most.expandedTo(QSize(1, 1));
}

// A window's client size as given, at least one pixel and at most the largest.
QSize WindowSize(int width, int height) {
    const QSize most = LargestClient();
    return {std::clamp(width, 1, most.width()), std::clamp(height, 1, most.height())};
}

TFrameMargins DefaultMargins(TFormBorderStyle style) {
    if (style == TFormBorderStyle::bsNone) return {};
    if (AssumedFrame) return *AssumedFrame;
    if (QGuiApplication::platformName() == "offscreen") return {};
    return {1, 20, 1, 5};
}

TFrameMargins FromQt(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// A window manager frames every window of one kind alike: the frames it
// announced or drew, by the window's flags and whether it belongs to the
// main window.
std::map<std::pair<int, bool>, TFrameMargins> FramesByKind;

}  // namespace

TForm::TForm(TComponent* owner) : TWindowlessHost(owner) {
    QWidget* frame = Widget();
    // The client widget is the content of a frameless scroll area: while it
    // fits it fills the viewport exactly, so nothing shows of the scroller.
    FScroller = new QScrollArea(frame);
    FScroller->setFrameShape(QFrame::NoFrame);
    FScroller->setFocusPolicy(Qt::NoFocus);
    FScroller->setWidgetResizable(true);
    // No minimum of its own: the window may shrink as far as it did before.
    FScroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FClient = new TWidgetBridge<QWidget>(this, nullptr);
    FScroller->setWidget(FClient);
    FClient->setAutoFillBackground(false);
    FLayout = new QVBoxLayout(frame);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FLayout->addWidget(FScroller);
    FClient->setAttribute(Qt::WA_OpaquePaintEvent);
    FClient->setMouseTracking(true);
    frame->setFocusPolicy(Qt::NoFocus);
    StoreBounds(0, 0, 320, 240);
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    ApplyGeometry();
    if (Screen) Screen->AddForm(this);
}

TForm::~TForm() {
    MarkDestroying();
    // No activation or leave notice reaches a form that is being taken down.
    EndGuards();
    if (Screen) Screen->RemoveForm(this);
    if (Application) Application->FormDestroyed(this);
    // Owned components first, while our widgets still stand; then the window.
    DestroyComponents();
    if (FMenu) FLayout->setMenuBar(nullptr);
}

QWidget* TForm::ClientWidget() const { return FClient; }

std::optional<TFrameMargins> TForm::MeasuredFrame() const {
    QWidget* frame = Widget();
    if (!frame || !frame->isVisible()) return std::nullopt;
    // On X11 the window manager says what it drew, and draws it alike each
    // time a window in its normal state shows: read once (a round trip to
    // the X server), and again when the window's state changes. A maximised
    // window's frame is read each time: it is framed as a normal window for
    // a moment first. Qt's own measure counts what lies between the window
    // and the screen while the frame is still being made (mutter's invisible
    // borders among them).
    const bool normal = !PlatformSized();
    if (FDrawnFrame && normal) return FDrawnFrame;
    TFrameMargins m;
    std::optional<QMargins> drawn = frame->windowHandle() ? window_manager::DrawnFrame(*frame->windowHandle())
                                                          : std::nullopt;
    if (drawn) {
        m = FromQt(*drawn);
    } else {
        QRect outer = frame->frameGeometry(), inner = frame->geometry();
        m = {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom()};
    }
    // Until the window manager has framed it, there is no frame to tell
    // (openbox says so in as many words for a moment).
    if (!m.Left && !m.Top && !m.Right && !m.Bottom) return std::nullopt;
    if (drawn && normal) FDrawnFrame = m;
    return m;
}

TFrameMargins TForm::FrameMargins() const {
    if (FKnownFrame) return *FKnownFrame;
    if (auto measured = MeasuredFrame()) return *measured;
    if (FBorderStyle == TFormBorderStyle::bsNone) return {};
    // A window manager that announces no frames most likely frames this
    // window as it framed the main one.
    if (TForm* main = ShownMainForm(); main && !AssumedFrame) return main->FrameMargins();
    return DefaultMargins(FBorderStyle);
}

TRect TForm::OuterOnScreen() const {
    QWidget* frame = Widget();
    if (frame->isVisible() && frame->windowHandle())
        if (auto origin = window_manager::ClientOrigin(*frame->windowHandle())) {
            const TFrameMargins m = FrameMargins();
            return Bounds(origin->x() - m.Left, origin->y() - m.Top, Width(), Height());
        }
    return BoundsRect();
}

void TForm::AttachToMainWindow() {
    TForm* main = ShownMainForm();
    if (!main) return;
    // Keeps secondary windows above the main one and out of the task list,
    // without giving Qt a parent that could delete them.
    QWidget* frame = Widget();
    frame->createWinId();
    main->Widget()->createWinId();
    if (frame->windowHandle() && main->Widget()->windowHandle())
        frame->windowHandle()->setTransientParent(main->Widget()->windowHandle());
}

TForm* TForm::ShownMainForm() const {
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main && main != this && main->Widget()->isVisible() ? main : nullptr;
}

bool TForm::PlatformSized() const {
    return Widget()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

void TForm::LearnFrame() {
    if (Widget()->isVisible()) return;
    if (!FKnownFrame) FKnownFrame = AnnouncedFrame();
    // Whatever is known now, announced or guessed, the sizes hold for it.
    ReapplyForFrame();
}

std::optional<TFrameMargins> TForm::AnnouncedFrame() const {
    if (FBorderStyle == TFormBorderStyle::bsNone) return TFrameMargins{};
    const std::pair<int, bool> kind = FrameKind();
    if (auto known = FramesByKind.find(kind); known != FramesByKind.end()) return known->second;
    switch (window_manager::FrameSource()) {
    case window_manager::TFrameSource::None: return std::nullopt;
    case window_manager::TFrameSource::NoWindowManager: return FramesByKind[kind] = TFrameMargins{};
    case window_manager::TFrameSource::Request: break;
    }
    // Asked with a stand-in of the same type and owner: a native window of
    // the form's own, made now, would take the place it is given later as
    // its client area's instead of its frame's.
    QWindow standIn;
    standIn.setFlags(Widget()->windowFlags());
    if (TForm* main = ShownMainForm()) standIn.setTransientParent(main->Widget()->windowHandle());
    standIn.create();
    std::optional<QMargins> margins = window_manager::FrameOf(standIn);
    if (!margins) return std::nullopt;
    return FramesByKind[kind] = FromQt(*margins);
}

void TForm::AssumeFrame(std::optional<TFrameMargins> margins) { AssumedFrame = margins; }

int TForm::MenuBarHeight() const {
    if (!FMenu || !FMenu->MenuBar()) return 0;
    QMenuBar* bar = FMenu->MenuBar();
    // Qt measures the entries' text itself: the font set-up under way must be
    // done first, or Qt starts a second one beside it.
    if (!bar->isVisible()) FinishFontSetup();
    return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}

int TForm::ClientWidth() const { return Widget()->width(); }

int TForm::ClientHeight() const { return std::max(0, Widget()->height() - MenuBarHeight()); }

void TForm::ApplyGeometry() {
    QWidget* frame = Widget();
    TFrameMargins m = FrameMargins();
    FApplyingGeometry = true;
    if (!PlacedByPlatform()) PlaceFrame(m);
    frame->resize(WindowSize(Width() - m.Left - m.Right, Height() - m.Top - m.Bottom));
    FApplyingGeometry = false;
    FAppliedMargins = m;
}

void TForm::PlaceFrame(const TFrameMargins& m) {
    QWidget* frame = Widget();
    // Qt places a window by its frame until its native window is made;
    // after that, by its client area, as far as Qt knows the frame.
    QPoint target(Left(), Top());
    if (frame->testAttribute(Qt::WA_WState_Created))
        target += QPoint(m.Left, m.Top) - (frame->geometry().topLeft() - frame->pos());
    frame->move(target);
}

bool TForm::ReapplyForFrame() {
    // A maximised or minimised window has the size the platform gives it.
    const bool platformSized = PlatformSized();
    // What a shown window has is the frame it really gets, whatever was
    // announced or guessed: it holds while the window is hidden, and the
    // next window of its kind starts from it.
    if (auto measured = MeasuredFrame()) {
        FKnownFrame = *measured;
        if (!platformSized) FramesByKind[FrameKind()] = *measured;
    }
    if (platformSized) return false;
    const TFrameMargins m = FrameMargins();
    if (m == FAppliedMargins) return false;
    FAppliedMargins = m;
    FrameChanged();
    return true;
}

void TForm::FrameChanged() {
    QWidget* frame = Widget();
    const TFrameMargins m = FAppliedMargins;
    // An axis set by its client size keeps the client area as it is, and the
    // outer size grows or shrinks with the frame; one set by its outer size
    // keeps that, and the client area takes the difference.
    const QSize client = frame->size();
    const int width = FWidthByClient ? client.width() + m.Left + m.Right : Width();
    const int height = FHeightByClient ? client.height() + m.Top + m.Bottom : Height();
    // A shown window stays where its frame now stands.
    const QRect g = frame->geometry();
    if (frame->isVisible()) StoreBounds(g.x() - m.Left, g.y() - m.Top, width, height);
    else StoreBounds(Left(), Top(), width, height);
    FApplyingGeometry = true;
    if (FMinWidth || FMinHeight) SetMinimumSize(FMinWidth, FMinHeight);
    const QSize wanted = WindowSize(width - m.Left - m.Right, height - m.Top - m.Bottom);
    if (frame->size() != wanted) frame->resize(wanted);
    FApplyingGeometry = false;
    AlignControls();
}

std::pair<int, bool> TForm::FrameKind() const { return {int(Widget()->windowFlags()), ShownMainForm() != nullptr}; }

void TForm::SetBounds(int left, int top, int width, int height) {
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    if (width != Width()) FWidthByClient = false;
    if (height != Height()) FHeightByClient = false;
    TControl::SetBounds(left, top, width, height);
    ApplyGeometry();
    AlignControls();
    UpdateScrollRange();
}

void TForm::SetClientWidth(int width) {
    TControl::SetClientWidth(width);
    FWidthByClient = true;
}

void TForm::SetClientHeight(int height) {
    TControl::SetClientHeight(height);
    FHeightByClient = true;
}

void TForm::SyncBoundsFromWidget() {
    if (FApplyingGeometry || ReapplyForFrame()) return;
    QWidget* frame = Widget();
    QRect g = frame->geometry();
    TFrameMargins m = FrameMargins();
    const int width = g.width() + m.Left + m.Right, height = g.height() + m.Top + m.Bottom;
    // A hidden window stays where the program has it: a window manager puts
    // a withdrawn window where its frame stood, which is no move of the user's.
    if (!frame->isVisible()) {
        StoreBounds(Left(), Top(), width, height);
        return;
    }
    // A window its user resized keeps the client area they gave it.
    if (width != Width()) FWidthByClient = true;
    if (height != Height()) FHeightByClient = true;
    StoreBounds(g.x() - m.Left, g.y() - m.Top, width, height);
}

bool TForm::PlacedByPlatform() const {
    return !FShownOnce && (FPosition == TPosition::poDefault || FPosition == TPosition::poDefaultPosOnly);
}

void TForm::SetPosition(TPosition position) {
    if (position == FPosition) return;
    FPosition = position;
    ApplyWindowFlags();
    // A window that was never moved is mapped without a position hint, so the
    // window manager chooses its place.
    if (PlacedByPlatform()) Widget()->setAttribute(Qt::WA_Moved, false);
}

void TForm::SetMinimumSize(int width, int height) {
    FMinWidth = width;
    FMinHeight = height;
    TFrameMargins m = FrameMargins();
    const QSize most = LargestClient();
    Widget()->setMinimumSize(std::clamp(width - m.Left - m.Right, 0, most.width()),
                             std::clamp(height - m.Top - m.Bottom, 0, most.height()));
}

void TForm::SetAutoScroll(bool on) {
    if (on == FAutoScroll) return;
    FAutoScroll = on;
    Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    FScroller->setHorizontalScrollBarPolicy(policy);
    FScroller->setVerticalScrollBarPolicy(policy);
    UpdateScrollRange();
}

TPoint TForm::ScrollExtent() const {
    TPoint far{0, 0};
    if (!FAutoScroll) return far;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        far.X = std::max(far.X, c->Left() + c->Width());
        far.Y = std::max(far.Y, c->Top() + c->Height());
    }
    return far;
}

void TForm::UpdateScrollRange() {
    TPoint far = ScrollExtent();
    if (FClient->minimumSize() != QSize(far.X, far.Y)) FClient->setMinimumSize(far.X, far.Y);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == FFormStyle) return;
    FFormStyle = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: flags |= Qt::FramelessWindowHint; break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
        break;
    case TFormBorderStyle::bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default:
        // A window the window manager places is a secondary one: typed as a
        // dialog it is centred over the program's windows, where a normal
        // window would go to the free corner, over the main window's menu bar.
        if (FPosition == TPosition::poDefault || FPosition == TPosition::poDefaultPosOnly)
            flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                    Qt::WindowCloseButtonHint;
        break;
    }
    if (FFormStyle == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    QWidget* frame = Widget();
    bool shown = frame->isVisible();
    frame->setWindowFlags(flags);
    if (shown) frame->show();
}

void TForm::SetWindowState(TWindowState state) {
    if (state == FWindowState) return;
    FWindowState = state;
    QWidget* frame = Widget();
    if (!frame->isVisible()) return;
    switch (state) {
    case TWindowState::wsMaximized: frame->showMaximized(); break;
    case TWindowState::wsMinimized: frame->showMinimized(); break;
    case TWindowState::wsNormal: frame->showNormal(); break;
    }
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == FMenu) return;
    if (FMenu && FMenu->MenuBar()) {
        FLayout->setMenuBar(nullptr);
        FMenu->MenuBar()->hide();
        FMenu->MenuBar()->setParent(nullptr);
    }
    FMenu = menu;
    if (FMenu) {
        FLayout->setMenuBar(FMenu->MenuBar());
        FMenu->MenuBar()->show();
    }
    AlignControls();
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible() && visible == Widget()->isVisible()) return;
    TControl::SetVisible(visible);
    QWidget* frame = Widget();
    if (!visible) {
        frame->hide();
        // A hidden window's pixels are drawn again when it shows: the store
        // that holds them (shared with the display server on X11, about
        // 100 KB for a popup) is given back once the window has stayed
        // hidden a while. Not at once: making it anew costs a round trip to
        // the display server, which a popup hovered again soon would wait for.
        if (!FStoreRelease) {
            FStoreRelease = new QTimer(frame);
            FStoreRelease->setSingleShot(true);
            QObject::connect(FStoreRelease, &QTimer::timeout, frame, [frame] {
                if (QBackingStore* store = frame->backingStore(); store && !frame->isVisible())
                    store->resize(QSize(1, 1));
            });
        }
        FStoreRelease->start(StoreReleaseDelayMs);
        return;
    }
    if (FStoreRelease) FStoreRelease->stop();
    AttachToMainWindow();
    // Sized for the frame it will get before it is placed and mapped; a
    // maximised or minimised window takes the size the platform gives it.
    if (!FShownOnce && FWindowState == TWindowState::wsNormal) LearnFrame();
    TForm* main = Application ? Application->MainForm() : nullptr;
    auto centreOn = [&](TRect area) {
        SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
                  Height());
    };
    // The placement applies at the first showing; afterwards the window
    // keeps the place it had, wherever the user put it.
    if (!FShownOnce) {
        if (FPosition == TPosition::poScreenCenter) {
            centreOn({0, 0, Screen->Width(), Screen->Height()});
        } else if ((FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter) && main &&
                   main != this) {
            centreOn(main->BoundsRect());
        }
    }
    bool first = !FShownOnce;
    if (!first && frame->windowHandle()) {
        // Mapped again with a position of its own, or the window manager
        // would choose anew instead of keeping where the user left it.
        FApplyingGeometry = true;
        PlaceFrame(FrameMargins());
        FApplyingGeometry = false;
        frame->windowHandle()->setPosition(frame->geometry().topLeft());
    }
    FShownOnce = true;
    UpdateScrollRange();
    switch (FWindowState) {
    case TWindowState::wsMaximized: frame->showMaximized(); break;
    case TWindowState::wsMinimized: frame->showMinimized(); break;
    case TWindowState::wsNormal: frame->show(); break;
    }
    // Where the program draws the frame itself (on Wayland), the real frame is
    // known once the window is shown, and no move of the window follows to
    // tell: without this the client kept the size meant for the assumed
    // frame, and a strip of it along the right and bottom went unpainted.
    ReapplyForFrame();
    if (first) FocusFirstControl();
    Shown();
    if (OnShow) OnShow(this);
    if (first) PaintAhead();
}

void TForm::ShowForm() {
    SetVisible(true);
    Widget()->raise();
    Widget()->activateWindow();
}

void TForm::SetFocus() {
    if (!Widget()->isVisible()) return;
    Widget()->raise();
    Widget()->activateWindow();
}

void TForm::Close() {
    if (!CanClose()) return;
    bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    if (isMain) {
        Application->Terminate();
        return;
    }
    if (action == TCloseAction::caMinimize) Widget()->showMinimized();
    else SetVisible(false);
    if (OnHide) OnHide(this);
}

void TForm::FitToChildren() {
    bool any = false;
    TRect box;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        TRect r = c->BoundsRect();
        box = any ? box.United(r) : r;
        any = true;
    }
    if (!any) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Visible() && c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
    }
    SetClientWidth(box.Width());
    SetClientHeight(box.Height());
    UpdateScrollRange();
}

void TForm::GrowToShowText(const TMemo& box) {
    GrowToShow(box, [&box](int width) { return box.HeightToShowAll(width); });
}

void TForm::GrowToShowText(const TRichEdit& box) {
    GrowToShow(box, [&box](int width) { return box.HeightToShowAll(width); });
}

void TForm::GrowToShow(const TControl& box, const std::function<int(int)>& heightAt) {
    const int missing = heightAt(box.Width()) - box.Height();
    if (missing <= 0) return;
    // The outer size, measured against the screen, counts the frame the
    // window will really get.
    LearnFrame();
    const TRect area = WorkArea();
    const int roomDown = std::max(0, area.Height() - Height());
    SetClientHeight(ClientHeight() + std::min(missing, roomDown));
    if (missing <= roomDown) return;
    // As tall as the screen lets it be and still short: the least width more
    // that shows it all, or all the width there is.
    const int roomAcross = std::max(0, area.Width() - Width());
    auto shows = [&](int wider) { return heightAt(box.Width() + wider) <= box.Height(); };
    int low = 0, high = roomAcross;
    if (high > 0 && shows(high)) {
        while (high - low > 1) {
            const int mid = low + (high - low) / 2;
            (shows(mid) ? high : low) = mid;
        }
    }
    SetClientWidth(ClientWidth() + high);
}

TRect TForm::WorkArea() const {
    const TForm* main = Application ? Application->MainForm() : nullptr;
    const TForm& on = main ? *main : *this;
    return Screen ? Screen->WorkAreaRect({on.Left() + on.Width() / 2, on.Top() + on.Height() / 2}) : TRect{};
}

void TForm::FocusFirstControl() {
    for (TWinControl* w : TabOrderedControls()) {
        if (!w->TabStop() || !w->CanFocus()) continue;
        w->SetFocus();
        return;
    }
}

bool TForm::KeyDown(TKey key) {
    if (TWindowlessHost::KeyDown(key)) return true;
    if (key != TKey::Enter && key != TKey::Escape) return false;
    return HandleDialogKey(key);
}

bool TForm::HandleDialogKey(TKey key) {
    TButton* focused = nullptr;
    TButton* wanted = nullptr;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* b = dynamic_cast<TButton*>(Components(i));
        if (!b || !b->Showing() || !b->Enabled()) continue;
        if (b->Focused()) focused = b;
        if (key == TKey::Escape ? b->Cancel() : b->Default()) wanted = wanted ? wanted : b;
    }
    if (key != TKey::Escape && focused) wanted = focused;
    if (!wanted) return false;
    wanted->Click();
    return true;
}

void TForm::Activated(bool active) {
    if (active == FActive) return;
    FActive = active;
    if (active && OnActivate) OnActivate(this);
    if (!active && OnDeactivate) OnDeactivate(this);
}

void TForm::CaptionChanged() { Widget()->setWindowTitle(QString::fromStdString(Caption())); }

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

const std::any* TForm::FindHandler(const String& name) const {
    auto it = FHandlers.find(name);
    return it == FHandlers.end() ? nullptr : &it->second;
}

void TForm::BindFields() {
    for (auto& [name, bind] : FFields) {
        TComponent* c = FindComponent(name);
        if (!c) throw std::runtime_error("no component named \"" + name + "\", which " + ClassName() + " needs");
        if (!bind(c))
            throw std::runtime_error(name + " is a " + c->ClassName() + ", not the class " + ClassName() + " needs");
    }
}

bool TForm::HandleWidgetEvent(QWidget* widget, QEvent* event) {
    if (widget == FClient) {
        if (event->type() == QEvent::Resize) SyncBoundsFromWidget();
        bool handled = TWindowlessHost::HandleWidgetEvent(widget, event);
        // Children move without telling the form, but every move repaints
        // the client: the range follows after the paint.
        if (event->type() == QEvent::Paint) {
            TPoint far = ScrollExtent();
            if (FClient->minimumSize() != QSize(far.X, far.Y))
                QMetaObject::invokeMethod(
                    FClient, [this] { UpdateScrollRange(); }, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            if (Application && Application->MainForm() == this) Application->MainFormPainted();
        }
        return handled;
    }
    if (widget != Widget()) return false;
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        CallSafely([this] { Close(); });
        return true;
    case QEvent::WindowActivate: CallSafely([this] { Activated(true); }); return false;
    case QEvent::WindowDeactivate: CallSafely([this] { Activated(false); }); return false;
    case QEvent::Move: SyncBoundsFromWidget(); return false;
    case QEvent::Resize:
        SyncBoundsFromWidget();
        // The client widget keeps its size while the content holds it, so
        // the children are placed for the new client area from here.
        CallSafely([this] {
            AlignControls();
            UpdateScrollRange();
        });
        return false;
    case QEvent::WindowTitleChange: return false;
    case QEvent::WindowStateChange: FDrawnFrame.reset(); return false;
    case QEvent::KeyPress: {
        const TKey key = KeyOf(*static_cast<QKeyEvent*>(event));
        if (key == TKey::None) return false;
        bool handled = false;
        CallSafely([&] { handled = KeyDown(key); });
        return handled;
    }
    case QEvent::Leave: CallSafely([this] { MouseLeft(); }); return false;
    case QEvent::Enter: CallSafely([this] { MouseEntered(); }); return false;
    default: return false;
    }
}

// ---- definitions -------------------------------------------------------

namespace {

const TEnumTable<TFormBorderStyle> FormBorderStyles = {{"bsNone", TFormBorderStyle::bsNone},
                                                       {"bsSingle", TFormBorderStyle::bsSingle},
                                                       {"bsSizeable", TFormBorderStyle::bsSizeable},
                                                       {"bsDialog", TFormBorderStyle::bsDialog},
                                                       {"bsToolWindow", TFormBorderStyle::bsToolWindow},
                                                       {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
const TEnumTable<TFormStyle> FormStyles = {{"fsNormal", TFormStyle::fsNormal},
                                           {"fsStayOnTop", TFormStyle::fsStayOnTop}};
const TEnumTable<TWindowState> WindowStates = {{"wsNormal", TWindowState::wsNormal},
                                               {"wsMinimized", TWindowState::wsMinimized},
                                               {"wsMaximized", TWindowState::wsMaximized}};
const TEnumTable<TPosition> Positions = {{"poDesigned", TPosition::poDesigned},
                                         {"poDefault", TPosition::poDefault},
                                         {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
                                         {"poScreenCenter", TPosition::poScreenCenter},
                                         {"poMainFormCenter", TPosition::poMainFormCenter},
                                         {"poOwnerFormCenter", TPosition::poOwnerFormCenter}};

}  // namespace

void TForm::Register() {
    TPublisher<TForm>("TForm", "TWinControl", false)
        .Int("Left", &TControl::SetLeft, PositionRange)
        .Int("Top", &TControl::SetTop, PositionRange)
        .Int("Width", &TControl::SetWidth, SizeRange)
        .Int("Height", &TControl::SetHeight, SizeRange)
        .Enum("Align", AlignValues, &TControl::SetAlign)
        .Bool("AutoScroll", &TForm::SetAutoScroll)
        .Enum("BorderStyle", FormBorderStyles, &TForm::SetBorderStyle)
        .Str("Caption", &TControl::SetCaption)
        .Int("ClientWidth", &TControl::SetClientWidth, SizeRange)
        .Int("ClientHeight", &TControl::SetClientHeight, SizeRange)
        .Color("Color", &TControl::SetColor)
        .FontOf(static_cast<TFont& (TForm::*)()>(&TControl::Font))
        .Enum("FormStyle", FormStyles, &TForm::SetFormStyle)
        .Ref("Menu", &TForm::SetMenu)
        .Bool("OldCreateOrder", &TForm::SetOldCreateOrder)
        .Enum("Position", Positions, &TForm::SetPosition)
        .Enum("WindowState", WindowStates, &TForm::SetWindowState)
        .Event("OnActivate", &TForm::OnActivate)
        .Event("OnClose", &TForm::OnClose)
        .Event("OnCreate", &TForm::OnCreate)
        .Event("OnDeactivate", &TForm::OnDeactivate)
        .Event("OnShow", &TForm::OnShow)
        .Event("OnHide", &TForm::OnHide)
        .Int("PixelsPerInch", &TForm::SetPixelsPerInch)
        .Int("TextHeight", &TForm::SetTextHeight, TIntRange{0, FontHeightRange.Max})
        .Register();
}

namespace {

void CollectBounds(const TWinControl& parent, std::vector<std::pair<TControl*, TRect>>& bounds) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        bounds.push_back({c, c->BoundsRect()});
        if (auto* w = dynamic_cast<TWinControl*>(c)) CollectBounds(*w, bounds);
    }
}

}  // namespace

void TForm::LoadDefinition(std::string_view text) { ReadDefinition(TDefinitionSource::FromText(String(text))); }

void TForm::LoadDefinition(const TDefinitionSource& source) {
    try {
        ReadDefinition(source);
    } catch (const definition::Error& e) {
        throw EDefinitionError(source.Name(), e.line(), e.message());
    } catch (const EDefinitionError&) {
        throw;
    } catch (const std::exception& e) {
        throw EDefinitionError(source.Name(), 0, e.what());
    }
}

void TForm::ReadDefinition(const TDefinitionSource& source) {
    const std::vector<String> picturesLeftOut = ::LoadDefinition(*this, *this, source);
    // A substitute font with another line height than the page was laid out
    // for: everything on it keeps its place relative to the text.
    // The ratio is bounded, as a substitute font's never strays far: a page
    // claiming a line of 1 pixel cannot blow every size up thirteenfold.
    if (const int measured = std::clamp(MeasuredTextHeight(), std::max(1, FTextHeight / 2), 2 * FTextHeight);
        measured != FTextHeight && FTextHeight > 0) {
        // Scaled values keep to the limits read values keep to, so that sums
        // of them (alignment stacks sizes) stay far from overflow.
        auto scale = [&](int v, TIntRange range) {
            return std::clamp(ScaleByTextHeight(v, measured, FTextHeight), range.Min, range.Max);
        };
        auto at = [&](int v) { return scale(v, PositionRange); };
        auto size = [&](int v) { return scale(v, SizeRange); };
        // Taken before any resize, so alignment and anchors do not act on them first.
        std::vector<std::pair<TControl*, TRect>> bounds;
        CollectBounds(*this, bounds);
        SetClientWidth(size(ClientWidth()));
        SetClientHeight(size(ClientHeight()));
        for (auto& [control, r] : bounds) control->SetBounds(at(r.Left), at(r.Top), size(r.Width()), size(r.Height()));
    }
    BindFields();
    DefinitionLoaded();
    // Only a complete form reports its pictures: a broken one gets one message, its error.
    for (const String& problem : picturesLeftOut) source.OnPictureProblem(problem);
}

int TForm::ScaleByTextHeight(int value, int measuredHeight, int designedHeight) {
    if (measuredHeight <= 0 || designedHeight <= 0 || measuredHeight == designedHeight) return value;
    const long long scaled = 2LL * value * measuredHeight;
    const long long half = designedHeight;  // rounds halves away from zero
    const long long result = scaled >= 0 ? (scaled + half) / (2LL * designedHeight)
                                         : (scaled - half) / (2LL * designedHeight);
    return int(std::clamp<long long>(result, INT_MIN, INT_MAX));
}

int TForm::MeasuredTextHeight() const { return QFontMetrics(Font().ToQFont()).height(); }
