#pragma once

// How the C library's heap treats memory that the program frees.
namespace tmHeap {

// Called once at the start of the program, before its work begins. Opening a large
// workbook makes and frees many megabytes of records and database pages; by default the
// heap hands freed memory at its top back to the system and the next workbook takes it
// back page by page (a page fault for every page), which made a 500-sheet open cost
// over four times a 150-sheet one. Here the heap keeps up to 64 MB of freed memory for
// reuse, and blocks below 16 MB come from the heap rather than from mappings of their
// own. Without glibc's allocator it does nothing.
void KeepFreedMemoryForReuse();

}  // namespace tmHeap
