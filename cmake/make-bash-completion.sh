#!/bin/sh
# Writes the bash completion of orb-host from its own help texts, so that a
# new command or option is completed without editing anything:
# make-bash-completion.sh HOST OUT.
#
# The options of the program and of each command are those its usage lines
# and its option list name ("--name", "-n"); an option written "--sort
# a|b|c" in a usage line completes to those values; the value of any other
# option that takes one, and every argument, completes as a file name.
set -eu
host=$1
out=$2
here=$(dirname "$0")
. "$here/help-texts.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
help_texts "$host" "$work"

# Prints, for one help text, "option<TAB>value word<TAB>choices" per option
# of its usage lines and its option list (choices only for a|b|c values).
options='
function note(option, value,    choices) {
  choices = value ~ /\|/ ? value : ""
  gsub(/\|/, " ", choices)
  if (!(option in seen) || choices != "") seen[option] = value "\t" choices
}
function words(text,    n, w, i, option) {
  gsub(/[][,]/, " ", text)
  n = split(text, w, /[ ]+/)
  for (i = 1; i <= n; i++)
    if (w[i] ~ /^--?[A-Za-z][A-Za-z0-9-]*$/) note(w[i], i < n && w[i + 1] !~ /^-/ ? w[i + 1] : "")
}
/^usage: / { usage = 1 }
/^$/ { usage = 0 }
usage { s = $0; sub(/^usage: /, "", s); words(s); next }
# An entry of an option list: its term runs up to a gap of two spaces.
/^  -/ {
  s = substr($0, 3)
  if (match(s, /  +/)) s = substr(s, 1, RSTART - 1)
  words(s)
}
END { for (o in seen) print o "\t" seen[o] }'

awk "$options" "$work/main" | grep -v '^--help	' | sort >"$work/global"
global_words=$(cut -f1 "$work/global" | tr '\n' ' ')
global_values=$(awk -F'\t' '$2 != "" { print $1 }' "$work/global" | tr '\n' ' ')
commands=$(tr '\n' ' ' <"$work/commands")

# The case arms that complete the value of an option (lines of the options
# program in file $2): its choices, a file (a value word such as FILE, LOG,
# OUT, SPOTFILE), a folder (DIR), else nothing to offer (CALL, N, MIN).
value_arms() {
  awk -F'\t' -v indent="$1" '
    $3 != "" { printf "%s%s) COMPREPLY=($(compgen -W \"%s\" -- \"$cur\")); return ;;\n", indent, $1, $3; next }
    $2 ~ /(FILE|LOG|OUT)$/ { files = files "|" $1; next }
    $2 ~ /DIR$/ { dirs = dirs "|" $1; next }
    $2 != "" { none = none "|" $1 }
    END {
      if (files != "") printf "%s%s) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n", indent, substr(files, 2)
      if (dirs != "") printf "%s%s) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n", indent, substr(dirs, 2)
      if (none != "") printf "%s%s) return ;;\n", indent, substr(none, 2)
    }' "$2"
}

{
  cat <<EOF
# bash completion of orb-host, generated from its help texts.
_orb_host() {
  local cur prev word i command=""
  COMPREPLY=()
  cur=\${COMP_WORDS[COMP_CWORD]}
  prev=\${COMP_WORDS[COMP_CWORD-1]}
  # The command is the first word that is neither a global option nor the
  # value of one; global options may stand anywhere.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=\${COMP_WORDS[i]}
    case " $global_values " in
      *" \$word "*) ((i++)); continue ;;
    esac
    case \$word in
      -*) ;;
      *) command=\$word; break ;;
    esac
  done
  case \$prev in
EOF
  value_arms "    " "$work/global"
  cat <<EOF
  esac
  if [ -z "\$command" ]; then
    case \$cur in
      -*) COMPREPLY=(\$(compgen -W "--help --version $global_words" -- "\$cur")) ;;
      *) COMPREPLY=(\$(compgen -W "$commands" -- "\$cur")) ;;
    esac
    return
  fi
  local options
  case \$command in
EOF
  while read -r name; do
    awk "$options" "$work/command.$name" | sort >"$work/options.$name"
    words="--help $(cut -f1 "$work/options.$name" | grep -vx -- --help | tr '\n' ' ')"
    printf '    %s)\n      options="%s"\n' "$name" "$words"
    printf '      case $prev in\n'
    value_arms "        " "$work/options.$name"
    printf '      esac\n      ;;\n'
  done <"$work/commands"
  cat <<EOF
    *) return ;;
  esac
  case \$cur in
    -*) COMPREPLY=(\$(compgen -W "\$options $global_words" -- "\$cur")) ;;
    *) COMPREPLY=(\$(compgen -f -- "\$cur")) ;;
  esac
}
complete -o filenames -o bashdefault -F _orb_host orb-host
EOF
} >"$out.tmp"
mv "$out.tmp" "$out"
