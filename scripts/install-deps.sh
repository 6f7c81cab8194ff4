#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test.
# Idempotent: only what is missing is installed, and the package lists are
# refreshed only when something must be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  libsqlcipher-dev sqlcipher
  unixodbc-dev unixodbc odbc-postgresql postgresql postgresql-contrib
  libldap-dev slapd ldap-utils
  libgtest-dev libgmock-dev libbenchmark-dev libcrypto++-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# slapd must not ask for an administrator password while installing.
echo "slapd slapd/no_configuration boolean true" | $SUDO debconf-set-selections
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
