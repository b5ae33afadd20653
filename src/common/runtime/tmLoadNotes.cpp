#include "common/runtime/tmLoadNotes.h"

thread_local TtmLoadNotes GlobalLoadNotes;
