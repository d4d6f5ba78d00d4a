# Debian keeps the commands of games in /usr/games: the package's launcher
# goes there, and its desktop entry starts it from there
# (desktop/install-launcher.cmake reads this).
set(ENV{ZUMONAPPA_LAUNCHER_DIR} games)
