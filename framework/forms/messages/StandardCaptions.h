#pragma once

namespace fw::forms {

// Aceptar and Cancelar read the same in every message box and on every window's button group;
// both take them from here.
inline constexpr char16_t AcceptCaption[] = u"Aceptar";
inline constexpr char16_t CancelCaption[] = u"Cancelar";

}  // namespace fw::forms
