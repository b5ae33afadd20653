#pragma once

// What the tool windows ask of the program around them that the view models
// do not give: so far the port table with which they show port names. The
// shell implements it over its library module; tests put a fake in place.
// Web pages do not go through here but through the page opener of src/ui
// (ui/pages/tmPageOpener.h). Keep it small: one call per need.

class ItmPortViewTable;

class ItmToolShell {
 public:
  virtual ~ItmToolShell() = default;
  // The port table with the program's display settings (time zone, country
  // name); none when the program has none.
  virtual ItmPortViewTable* PortViewTable() = 0;
};
