# The Debian package that scripts/package.sh builds with CPack from what "cmake --install" puts
# in place. Its dependencies on shared libraries (Qt 6, the C and C++ libraries, iconv's GBK
# module in libc6) come from dpkg-shlibdeps over the built programs; what no binary links to is
# named here: the Chinese fonts the window asks for and Qt's own translations.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kestrum)
set(CPACK_PACKAGE_CONTACT "Kestrum developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese-language workbench for arithmetic practice")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrum generates numbered blocks of arithmetic exercises (whole numbers,
decimals or fractions) with an answer key, solves and checks exercises typed
into the sheet, and saves sheets and keys as GBK text files. Every answer comes
from Kestrum's own expression compiler, which turns an expression into x87
machine code. The window is in Chinese; kestrum-cli does the same work from
the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# One of the CJK font families the window's font list names, Noto first.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-arphic-uming | fonts-wqy-zenhei, qt6-translations-l10n")
include(CPack)
