" Vim compiler file for inicheck: ":compiler inicheck", then ":make" checks
" the file being edited and ":copen" lists its findings.
" Put this file in ~/.vim/compiler/ (or a "compiler" folder on 'runtimepath').

if exists('current_compiler')
  finish
endif
let current_compiler = 'inicheck'

" The command ":compiler" uses for a compiler's settings.
if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

" %:S puts the file's name in quotes for the shell, so a name with a blank
" or a quote in it is checked as one file.
CompilerSet makeprg=inicheck\ --batch\ --format=gcc\ %:S
" FILE:LINE:COLUMN: error: MESSAGE [CODE], or FILE:LINE: where the column is
" not known; the code stays at the end of the message.
CompilerSet errorformat=%f:%l:%c:\ error:\ %m,%f:%l:\ error:\ %m

let &cpo = s:cpo_save
unlet s:cpo_save
