// A stand-in zlib for the probe's tests: exports crc32 and/or compress2 as built.
extern "C" {
#ifdef WITH_CRC32
__declspec(dllexport) unsigned long crc32(unsigned long, const unsigned char*, unsigned int) { return 0xC0FFEEul; }
#endif
#ifdef WITH_COMPRESS2
__declspec(dllexport) int compress2(unsigned char*, unsigned long*, const unsigned char*, unsigned long, int) {
  return 0;
}
#endif
}
