/* The Ogg Vorbis decoder of the sound bank: stb_vorbis from Debian's libstb-dev, compiled into the
   platform layer once, as C (its own code, so our warning flags are not applied to it). */
#include <stb_vorbis.h>
