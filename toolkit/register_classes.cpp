/*
 * Registers all the toolkit classes with the publisher in one call. Base classes come before the
 * classes built on them; for example, TRadioGroup's registration names TWinControl as its parent,
 * and TWinControl is registered earlier.
 */
#include "toolkit/register_classes.h"

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/menus.h"
#include "toolkit/paint_box.h"
#include "toolkit/panel.h"
#include "toolkit/radio_button.h"
#include "toolkit/radio_group.h"

void RegisterToolkitClasses() {
    TComponent::Register();
    TControl::Register();
    TWinControl::Register();
    TGraphicControl::Register();
    TCustomControl::Register();
    TCustomPanel::Register();
    TPanel::Register();
    TLabel::Register();
    TForm::Register();
    TRadioButton::Register();
    TRadioGroup::Register();
    TButton::Register();
    TMemo::Register();
    TImage::Register();
    TPaintBox::Register();
    TMainMenu::Register();
    TMenuItem::Register();
}
