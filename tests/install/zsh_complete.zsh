# What zsh's completion lists for a command line followed by Tab, through a pseudo-terminal, with
# the completion functions of FUNCDIR first in fpath.
#   zsh -f zsh_complete.zsh FUNCDIR 'tarnek-cli copy --'
zmodload zsh/zpty
dump=${TMPDIR:-/tmp}/zsh_complete.$$
zpty shell env TERM=dumb zsh -f -i
zpty -w shell "fpath=($1 \$fpath); autoload -U compinit; compinit -u -d $dump; PS1='> '"
zpty -w shell "print -- RE''ADY"
zpty -r shell skipped '*READY*'
zpty -r shell skipped '*> '
zpty -w -n shell "$2"$'\t'
sleep 1
out=
while zpty -r -t shell line; do out+=$line; done
zpty -d shell
rm -f $dump
print -r -- ${out//$'\r'/}
