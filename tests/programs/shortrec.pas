program shortrec;
{ recursive boolean functions over lists, trees and strings stop at nil or
  at the end through short-circuit and/or; FOR bounds read once }
type PNode = ^TNode; TNode = record v: Integer; next: PNode; end;
  TTree = ^TLeaf; TLeaf = record key: Integer; l, r: TTree; end;
var head, p: PNode; i, n, lim: Integer; root: TTree; s: string;
function AllPos(p: PNode): Boolean;
begin AllPos := (p = nil) or (p^.v > 0) and AllPos(p^.next); end;
function AnyNeg(p: PNode): Boolean;
begin AnyNeg := (p <> nil) and ((p^.v < 0) or AnyNeg(p^.next)); end;
procedure Insert(var t: TTree; k: Integer);
begin
  if t = nil then begin New(t); t^.key := k; t^.l := nil; t^.r := nil; end
  else if k < t^.key then Insert(t^.l, k) else Insert(t^.r, k);
end;
function Has(t: TTree; k: Integer): Boolean;
begin
  Has := (t <> nil) and ((t^.key = k) or (k < t^.key) and Has(t^.l, k) or (k > t^.key) and Has(t^.r, k));
end;
function IsPal(const s: string; i, j: Integer): Boolean;
begin IsPal := (i >= j) or (s[i] = s[j]) and IsPal(s, i + 1, j - 1); end;
begin
  head := nil;
  for i := 1 to 5 do begin New(p); p^.v := i; p^.next := head; head := p; end;
  Writeln(AllPos(head), ' ', AnyNeg(head));
  head^.next^.v := -3;
  Writeln(AllPos(head), ' ', AnyNeg(head), ' ', AllPos(nil), ' ', AnyNeg(nil));
  root := nil;
  for i := 1 to 20 do Insert(root, (i * 7) mod 23);
  n := 0;
  for i := 0 to 25 do if Has(root, i) then Inc(n);
  Writeln(n);
  Writeln(IsPal('racecar', 1, 7), ' ', IsPal('abca', 1, 4), ' ', IsPal('', 1, 0));
  { the body changes the variables of the bounds: they were read once }
  n := 5; lim := 0;
  for i := 1 to n do begin n := n + 1; Inc(lim); end;
  Writeln(lim, ' ', n);
  s := 'abc'; lim := 0;
  for i := 1 to Length(s) do begin s := s + 'x'; Inc(lim); end;
  Writeln(lim, ' ', s);
  n := 3; lim := 0;
  for i := n downto 1 do begin n := 10; Inc(lim); end;
  Writeln(lim);
end.
