/*
 * Holds the token tables and value helpers that TPublisher's property setters call. Charsets and
 * FontStyles are local to this file, and the other tables are the ones the header declares extern.
 */
#include "toolkit/components/publisher.h"

using definition::Value;
using Kind = definition::Value::Kind;

namespace {

const TEnumTable<TFontStyle> FontStyles = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const TEnumTable<int> Charsets = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}};

}  // namespace

// Only Integer values are range-checked. Any other kind goes straight to AsInt, which decides what
// it accepts. For example, Width = 40000 with SizeRange fails with "Width = 40000 is out of range
// (0 to 32767)".
int RangedInt(const String& name, const Value& v, TIntRange range) {
    if (v.kind == Kind::Integer && (v.integer < range.Min || v.integer > range.Max))
        TLoadContext::Fail(v.line, name + " = " + std::to_string(v.integer) + " is out of range (" +
                                       std::to_string(range.Min) + " to " + std::to_string(range.Max) + ")");
    return TLoadContext::AsInt(v);
}

void SetFontCharset(TFont& font, const Value& v) {
    // A charset may be a raw integer, which is passed on without checking it against the table, or
    // a token such as DEFAULT_CHARSET, which gives 1.
    font.SetCharset(v.kind == Kind::Integer ? TLoadContext::AsInt(v) : TLoadContext::AsEnum(v, Charsets));
}

// The identifiers are looked up in FontStyles, and the combined set is converted to TFontStyles.
void SetFontStyle(TFont& font, const Value& v) { font.SetStyle(TFontStyles(TLoadContext::AsSet(v, FontStyles))); }

const TEnumTable<TAlign> AlignValues = {{"alNone", TAlign::alNone},     {"alTop", TAlign::alTop},
                                        {"alBottom", TAlign::alBottom}, {"alLeft", TAlign::alLeft},
                                        {"alRight", TAlign::alRight},   {"alClient", TAlign::alClient}};
const TEnumTable<TAlignment> AlignmentValues = {{"taLeftJustify", TAlignment::taLeftJustify},
                                                {"taRightJustify", TAlignment::taRightJustify},
                                                {"taCenter", TAlignment::taCenter}};
const TEnumTable<TTextLayout> LayoutValues = {
    {"tlTop", TTextLayout::tlTop}, {"tlCenter", TTextLayout::tlCenter}, {"tlBottom", TTextLayout::tlBottom}};
const TEnumTable<TBevelCut> BevelCutValues = {{"bvNone", TBevelCut::bvNone},
                                              {"bvLowered", TBevelCut::bvLowered},
                                              {"bvRaised", TBevelCut::bvRaised},
                                              {"bvSpace", TBevelCut::bvSpace}};
const TEnumTable<TBorderStyle> BorderStyleValues = {{"bsNone", TBorderStyle::bsNone},
                                                    {"bsSingle", TBorderStyle::bsSingle}};
const TEnumTable<TAnchorKind> AnchorKinds = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
