unit oa_vecs;
{ Routines over open arrays, exported to the programs that use this unit. }
interface

type
  TSample = record
    name: string[10];
    value: real;
  end;
  TReducer = function(const a: array of integer): integer;

function Sum(const a: array of integer): integer;
function MaxOf(const a: array of integer): integer;
procedure Reverse(var a: array of integer);
procedure Scale(var a: array of real; factor: real);
function Mean(const s: array of TSample): real;
function Join(const words: array of string; const sep: string): string;
function CountChar(const text: array of char; c: char): integer;
function Doubled(a: array of integer): integer;

implementation

function Sum(const a: array of integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to High(a) do s := s + a[i];
  Sum := s;
end;

function MaxOf(const a: array of integer): integer;
var i, m: integer;
begin
  m := a[Low(a)];
  for i := Low(a) + 1 to High(a) do
    if a[i] > m then m := a[i];
  MaxOf := m;
end;

procedure Reverse(var a: array of integer);
var i, t: integer;
begin
  for i := 0 to High(a) div 2 do
    if i < High(a) - i then
    begin
      t := a[i];
      a[i] := a[High(a) - i];
      a[High(a) - i] := t;
    end;
end;

procedure Scale(var a: array of real; factor: real);
var i: integer;
begin
  for i := 0 to High(a) do a[i] := a[i] * factor;
end;

function Mean(const s: array of TSample): real;
var i: integer; t: real;
begin
  t := 0;
  for i := 0 to High(s) do t := t + s[i].value;
  Mean := t / (High(s) + 1);
end;

function Join(const words: array of string; const sep: string): string;
var i: integer; r: string;
begin
  r := '';
  for i := 0 to High(words) do
  begin
    if i > 0 then r := r + sep;
    r := r + words[i];
  end;
  Join := r;
end;

function CountChar(const text: array of char; c: char): integer;
var i, n: integer;
begin
  n := 0;
  for i := 0 to High(text) do
    if text[i] = c then inc(n);
  CountChar := n;
end;

function Doubled(a: array of integer): integer;
var i: integer;
begin
  for i := 0 to High(a) do a[i] := a[i] * 2;
  Doubled := Sum(a);
end;

end.
