#pragma once
// Top-level windows. Left, Top, Width and Height are the outer frame
// (title bar and menu bar included); the client area is what lies inside.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "toolkit/components/definition_source.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/controls/windowless_host.h"

class QScrollArea;
class QTimer;
class QVBoxLayout;
class TMainMenu;
class TMemo;
class TRichEdit;

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// The frame around a client area, in pixels.
struct TFrameMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TFrameMargins&) const = default;
};

class TForm : public TWindowlessHost, public THandlerTable {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    String ClassName() const override { return "TForm"; }
    // Publishes the class to window definitions.
    static void Register();

    // A size set from code holds for the outer rectangle; one set through
    // the client size holds for the client area, whatever frame the window
    // manager turns out to give. Each axis keeps what was set last.
    void SetBounds(int left, int top, int width, int height) override;
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetVisible(bool visible) override;
    // Brings the window to the front and activates it.
    void SetFocus() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);
    bool AutoScroll() const { return FAutoScroll; }
    // On, the client area shows scroll bars while the visible children reach
    // past it; off (popups), whatever lies outside is cut off.
    void SetAutoScroll(bool on);
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    // Smallest outer size the user can shrink the window to; 0 for none.
    void SetMinimumSize(int width, int height);
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int height) { FTextHeight = height; }
    // The page's positions and sizes were laid out for a font whose line is
    // designedHeight pixels high; a substitute whose line measures otherwise
    // scales them by the ratio (rounded to the nearest pixel). Resolution is
    // not part of it: Qt scales the whole window by the screen's already.
    static int ScaleByTextHeight(int value, int measuredHeight, int designedHeight);
    // The line height of the form's font in logical pixels.
    int MeasuredTextHeight() const;
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool old) { FOldCreateOrder = old; }
    bool Active() const { return FActive; }

    // Shows the window, brings it to the front and activates it.
    void ShowForm();
    // Asks CanClose, then runs OnClose; the main form then ends the
    // application, any other form hides (the default action) and is kept.
    void Close();
    // Gives the client area the size of the visible children's bounding box,
    // moving the children so the box starts at the client origin.
    void FitToChildren();
    // Where a text box anchored to the window's edges cannot show all of its
    // text at the size the window has: makes the window taller, and where the
    // screen ends first, wider, just enough to show it, as far as the window
    // fits in the work area of its screen (the main window's). Never shrinks.
    void GrowToShowText(const TMemo& box);
    void GrowToShowText(const TRichEdit& box);
    // The work area of the screen the window goes on: the main window's (the
    // window's own while there is no main window).
    TRect WorkArea() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

    // Reads the window's content from a definition text (see
    // definition_loader.h), its pictures embedded; throws definition::Error.
    void LoadDefinition(std::string_view text);
    // The same from a source; throws EDefinitionError naming the source.
    void LoadDefinition(const TDefinitionSource& source);
    // Runs OnCreate; the application calls it once the definition is read.
    void DoCreate();

    // Published handlers, by name, for the definition's events.
    const std::any* FindHandler(const String& name) const override;

    // Frame margins: what the window manager drew when the window was last
    // shown (read once it is framed) or, before that, announced
    // (LearnFrame); failing those, what Qt measures around the shown window,
    // the main window's frame, or the default table. When they differ from
    // those the sizes were applied with, the sizes are applied again, the
    // client or the outer one as each axis was set, and the minimum size
    // too, so they hold under any window manager and theme.
    TFrameMargins FrameMargins() const;
    // The outer rectangle where the window really stands now, asked from the
    // window system where it can be: a window manager moving the window may
    // tell the program only once the move has ended. The bounds otherwise.
    TRect OuterOnScreen() const;
    // Asks the window manager for the frame this window will get, once its
    // border and style are set and before it is first shown, so that sizes
    // and places are exact before it is mapped. Windows of one kind share
    // the answer: the first of a kind waits for it, the others do not, and
    // once one is shown its real frame stands for the kind. A window's first
    // showing asks by itself; call it earlier when sizes computed before
    // that depend on the frame. Where nobody can be asked, the sizes are
    // brought up to date with the best guess.
    void LearnFrame();
    // Replaces the default table's frame for every framed window until reset
    // with nullopt; for tests, whose platform draws no frame.
    static void AssumeFrame(std::optional<TFrameMargins> margins);
    // How long a window stays hidden before the store of its pixels is given
    // back; tests shorten it.
    static inline int StoreReleaseDelayMs = 10000;
    int MenuBarHeight() const;

    QWidget* ClientWidget() const override;
    bool HandleWidgetEvent(QWidget* widget, QEvent* event) override;
    // Enter presses the focused or the default button, Esc the cancel button.
    bool KeyDown(TKey key) override;

protected:
    // Stored as the event type a handler of the method's shape is assigned to
    // (see Bind), so the loader can bind it to any event, with a result or not.
    template <class F, class R, class... A>
    void Publish(const String& name, R (F::*method)(A...)) {
        FHandlers[name] = Bind(static_cast<F*>(this), method);
    }
    // Binds a field to the component of the same name once the definition is read.
    template <class C>
    void Field(const String& name, C*& field) {
        FFields.push_back({name, [&field](TComponent* c) {
                               field = dynamic_cast<C*>(c);
                               return field != nullptr;
                           }});
    }
    virtual void Activated(bool active);
    // The window has just been shown, the first time or again, before OnShow.
    virtual void Shown() {}
    // Asked first whenever the window is to close, by any means; false keeps
    // it open (a question answered with Cancel, say).
    virtual bool CanClose() { return true; }
    // The definition is read whole and the fields are bound.
    virtual void DefinitionLoaded() {}
    // The frame is not the one the sizes were applied with (the window
    // manager drew another than it announced, or changed its theme): each
    // axis keeps what was set, the client or the outer size, and the
    // minimum size holds again. A window sized by a rule of its own may
    // work its sizes out again instead.
    virtual void FrameChanged();
    void CaptionChanged() override;
    void SyncBoundsFromWidget() override;

private:
    void ApplyWindowFlags();
    bool HandleDialogKey(TKey key);
    // GrowToShowText for a box whose height to show all at a width is `heightAt`.
    void GrowToShow(const TControl& box, const std::function<int(int width)>& heightAt);
    void FocusFirstControl();
    void ApplyGeometry();
    // Moves the window so that its frame, of the given margins, stands at
    // Left and Top.
    void PlaceFrame(const TFrameMargins& margins);
    // Sizes the scrolled content to the children's far edges, so the scroll
    // bars show exactly when they reach past the client area.
    void UpdateScrollRange();
    // The children's far right and bottom edges; 0, 0 without AutoScroll.
    TPoint ScrollExtent() const;
    // Applies the sizes and the minimum size again when the frame is no
    // longer the one they were applied with; true when it did.
    bool ReapplyForFrame();
    // The frame around the shown window, once the window manager has framed
    // it: as it says it drew it (X11), or as Qt measures it.
    std::optional<TFrameMargins> MeasuredFrame() const;
    // The frame the window manager says a window of this kind gets: known
    // from another already, or asked for now; empty where nobody answers.
    std::optional<TFrameMargins> AnnouncedFrame() const;
    // What the frame depends on: the window's type and hints, and whether it
    // belongs to the main window.
    std::pair<int, bool> FrameKind() const;
    // The main form when it is shown and is not this one: the window this one
    // belongs to.
    TForm* ShownMainForm() const;
    // Maximised, minimised or full screen: the platform gives the size.
    bool PlatformSized() const;
    // Gives the native window the place among the program's windows it will
    // be shown with: above the main window, out of the task list.
    void AttachToMainWindow();
    // A poDefault or poDefaultPosOnly window not yet shown: the window manager places it.
    bool PlacedByPlatform() const;
    void ReadDefinition(const TDefinitionSource& source);
    void BindFields();

    QScrollArea* FScroller = nullptr;
    QWidget* FClient = nullptr;
    QVBoxLayout* FLayout = nullptr;
    TMainMenu* FMenu = nullptr;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    TPosition FPosition = TPosition::poDesigned;
    TWindowState FWindowState = TWindowState::wsNormal;
    bool FAutoScroll = true;
    int FMinWidth = 0, FMinHeight = 0;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    bool FActive = false;
    bool FPainted = false;
    bool FShownOnce = false;
    bool FApplyingGeometry = false;
    TFrameMargins FAppliedMargins;  // the frame the current sizes were applied with
    // The frame the window manager drew around the window when it was last
    // shown, or announced before that.
    std::optional<TFrameMargins> FKnownFrame;
    // Per axis: the size was set for the client area, not the outer rectangle.
    bool FWidthByClient = false, FHeightByClient = false;
    // What the X11 window manager said it drew; read once, kept as a cache.
    mutable std::optional<TFrameMargins> FDrawnFrame;
    QTimer* FStoreRelease = nullptr;  // gives a hidden window's pixel store back
    std::map<String, std::any> FHandlers;
    std::vector<std::pair<String, std::function<bool(TComponent*)>>> FFields;
};
