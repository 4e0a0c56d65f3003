#!/bin/sh
# Writes the manual page orb-host(1) from orb-host's own help texts, so that
# the page says what the program says: make-man-page.sh HOST OUT.
#
# The program's help gives the synopsis, the description, the global
# options and the exit status; each command's help becomes a subsection of
# COMMANDS. In a help text a paragraph beginning "usage:" is a synopsis,
# lines indented by two spaces are a list ("term  description", wider
# indented lines continue the description) and other lines are prose.
set -eu
host=$1
out=$2
here=$(dirname "$0")
. "$here/help-texts.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
help_texts "$host" "$work"
version=$("$host" --version | awk '{ print $NF }')

# Turns one help text into roff. In mode "main" it writes the parts of the
# program's help to PREFIX.synopsis, .name, .description, .options,
# .commands and .status; in mode "command" the whole text to standard output.
render='
function esc(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  if (s ~ /^[.'"'"']/) s = "\\&" s
  return s
}
function put(part, text) { parts[part] = parts[part] text "\n" }
function synopsis(a, b,    i, s, text) {
  text = ".nf\n"
  for (i = a; i <= b; i++) {
    s = lines[i]
    if (s ~ /^usage: /) s = substr(s, 8)
    else sub(/^       /, "", s)
    text = text esc(s) "\n"
  }
  return text ".fi"
}
function prose(a, b,    i, text) {
  text = ".PP"
  for (i = a; i <= b; i++) text = text "\n" esc(lines[i])
  return text
}
function list(a, b,    i, s, term, text) {
  text = ""
  for (i = a; i <= b; i++) {
    s = lines[i]
    if (s ~ /^   /) {
      sub(/^ +/, "", s)
      text = text "\n" esc(s)
    } else if (s ~ /^  [^ ]/) {
      s = substr(s, 3)
      term = s
      if (match(s, /  +/)) {
        term = substr(s, 1, RSTART - 1)
        s = substr(s, RSTART + RLENGTH)
      } else s = ""
      text = text (text == "" ? "" : "\n") ".TP\n\\fB" esc(term) "\\fR"
      if (s != "") text = text "\n" esc(s)
    }
  }
  return text
}
# The part of the program help a paragraph belongs to.
function part_of(first) {
  if (first ~ /^Commands:/) return "commands"
  if (first ~ /^Global options:/) return "options"
  if (first ~ /^Exit status/) return "status"
  return "description"
}
function paragraph(a, b,    i, k, part, heading, text) {
  if (lines[a] ~ /^usage: /) {
    if (mode == "main") put("synopsis", synopsis(a, b))
    else print ".PP\n" synopsis(a, b)
    return
  }
  part = part_of(lines[a])
  if (mode == "main" && part == "description" && parts["name"] == "") {
    heading = lines[a]
    sub(/[:.].*/, "", heading)
    put("name", esc(tolower(substr(heading, 1, 1)) substr(heading, 2)))
  }
  for (i = a; i <= b; ) {
    for (k = i; k <= b && lines[k] !~ /^  /; k++) {}
    # Lines i..k-1 are prose; a heading of a list of the program help
    # ("Commands:") names its section instead.
    if (k > i && !(mode == "main" && i == a && part != "description" && part != "status"))
      text = prose(i, k - 1)
    else text = ""
    for (i = k; k <= b && lines[k] ~ /^  /; k++) {}
    if (k > i) text = text (text == "" ? "" : "\n") list(i, k - 1)
    if (mode == "main") put(part, text)
    else if (text != "") print text
    i = k
  }
}
{ lines[++n] = $0 }
END {
  for (i = 1; i <= n; ) {
    while (i <= n && lines[i] == "") i++
    if (i > n) break
    for (start = i; i <= n && lines[i] != ""; i++) {}
    paragraph(start, i - 1)
  }
  if (mode == "main")
    for (part in parts) {
      file = prefix "." part
      printf "%s", parts[part] > file
      close(file)
    }
}'

awk -v mode=main -v prefix="$work/part" "$render" "$work/main"
for part in name synopsis description options commands status; do
  [ -s "$work/part.$part" ] || {
    echo "make-man-page: $host --help gives no $part" >&2
    exit 1
  }
done

{
  echo ".TH ORB\\-HOST 1 \"\" \"orb-host $version\" \"User Commands\""
  echo ".SH NAME"
  echo "orb\\-host \\- $(cat "$work/part.name")"
  echo ".SH SYNOPSIS"
  cat "$work/part.synopsis"
  echo ".SH DESCRIPTION"
  cat "$work/part.description"
  echo ".SH OPTIONS"
  cat "$work/part.options"
  echo ".SH COMMANDS"
  cat "$work/part.commands"
  while read -r name; do
    echo ".SS $name"
    awk -v mode=command "$render" "$work/command.$name"
  done <"$work/commands"
  echo ".SH EXIT STATUS"
  cat "$work/part.status"
} >"$out.tmp"
mv "$out.tmp" "$out"
