#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing. Run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6svg6
    libqscintilla2-qt6-dev
    # the full preview engine (optional at build; installed so that its adapter is compiled)
    qt6-webengine-dev
    libjpeg62-turbo-dev libgif-dev libpng-dev libpcre2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    dbus xvfb xauth
    # the editor on X displays; black-box tests type into it on Xvfb
    qt6-qpa-plugins xdotool
    # Qt's own dialogs and buttons in Polish
    qt6-translations-l10n
    # gdbus: the black-box tests call the editor's automation interface as scripts do
    libglib2.0-bin
    # tidy: only the validator benchmark runs it, as the figure to compare with
    python3
    tidy
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
