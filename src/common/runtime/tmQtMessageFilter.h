#pragma once

// The toolkit's own messages (the warnings Qt writes on the error output, which a
// desktop often keeps in the system log) pass through one filter once it is
// installed: every address in them loses its query and fragment. A page address of
// the maker carries the user id and the sign-on id there, and Qt names the whole
// address, for example when no web browser takes it.
namespace tmQtMessageFilter {

// Puts the filter in front of the message handler in place; later calls do nothing.
void Install();

}  // namespace tmQtMessageFilter
