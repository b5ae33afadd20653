#include <unistd.h>

/* Waits until it is ended; gives up by itself after two minutes so that a
   failed test never leaves it behind for long. */
int main(void) {
  sleep(120);
  return 0;
}
