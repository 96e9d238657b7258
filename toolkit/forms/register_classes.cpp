/*
 * Registers each toolkit class by calling its static Register, which hands the class name, its
 * parent class's name and its published properties to the publisher, as TMenuItem::Register shows,
 * so that window definitions can name these classes.
 */
#include "toolkit/forms/register_classes.h"

#include "toolkit/controls/button.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/menus.h"

// Call this before any window definition uses these class names.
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
